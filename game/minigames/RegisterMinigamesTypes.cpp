/*
 * Registers the types of the learning section with the engine's registry in a single call. The
 * function only passes the registry on to each type's own Register, where the fields and
 * operations are listed, so a change to a type's fields belongs there and not here. A new type
 * needs its include and its line in the function.
 */
#include "game/minigames/RegisterMinigamesTypes.h"

#include "game/minigames/AlphabetGroup.h"
#include "game/minigames/AlphabetLetters.h"
#include "game/minigames/AlphabetPhonic.h"
#include "game/minigames/AnimalGroup.h"
#include "game/minigames/AnimalsChanel.h"
#include "game/minigames/BezierSpline.h"
#include "game/minigames/ClearImageBehaviour.h"
#include "game/minigames/CongratzUIButtonGroup.h"
#include "game/minigames/CorrectWords.h"
#include "game/minigames/DotBehaviour.h"
#include "game/minigames/DotParent.h"
#include "game/minigames/DotSequenceManager.h"
#include "game/minigames/Dropzone.h"
#include "game/minigames/GameParent.h"
#include "game/minigames/LetterBehaviour.h"
#include "game/minigames/LetterTile.h"
#include "game/minigames/LetterTileBehaviour.h"
#include "game/minigames/MenuButtonsScript.h"
#include "game/minigames/MiniGameManager.h"
#include "game/minigames/ObjectWord.h"
#include "game/minigames/ProblemBoxBehaviour.h"
#include "game/minigames/PuzzleGame.h"
#include "game/minigames/PuzzleManager.h"
#include "game/minigames/PuzzlePanel.h"
#include "game/minigames/PuzzlePiece.h"
#include "game/minigames/QuizAlphabet.h"
#include "game/minigames/QuizManager.h"
#include "game/minigames/ScrambleTheChoiceScript.h"
#include "game/minigames/SquenceMasterControl.h"
#include "game/minigames/SubmenuButtonScript.h"
#include "game/minigames/SubmenuControl.h"
#include "game/minigames/SubmenuTitle.h"
#include "game/minigames/Swipe.h"
#include "game/minigames/WriteDrawer.h"
#include "game/minigames/WriteLine.h"
#include "game/minigames/WriteManager.h"
#include "game/minigames/WritePanel.h"

namespace game {

void RegisterMinigamesTypes(engine::Registry& registry) {
    PuzzleGame::Register(registry);
    // Comes ahead of QuizManager, PuzzleManager and ScrambleTheChoiceScript, which derive from it.
    GameParent::Register(registry);
    MenuButtonsScript::Register(registry);
    SubmenuTitle::Register(registry);
    SubmenuControl::Register(registry);
    SubmenuButtonScript::Register(registry);
    MiniGameManager::Register(registry);
    CongratzUIButtonGroup::Register(registry);
    // The word record precedes QuizManager, whose quizList holds such records by value.
    QuizAlphabet::Register(registry);
    QuizManager::Register(registry);
    LetterTile::Register(registry);
    Dropzone::Register(registry);
    // Piece and panel refer to each other through Ref fields, so one of them is necessarily
    // registered before the type it points to.
    PuzzlePiece::Register(registry);
    PuzzlePanel::Register(registry);
    PuzzleManager::Register(registry);
    AlphabetGroup::Register(registry);
    AnimalGroup::Register(registry);
    AlphabetLetters::Register(registry);
    AlphabetPhonic::Register(registry);
    AnimalsChanel::Register(registry);
    BezierSpline::Register(registry);
    WriteLine::Register(registry);
    WritePanel::Register(registry);
    WriteDrawer::Register(registry);
    WriteManager::Register(registry);
    DotBehaviour::Register(registry);
    DotParent::Register(registry);
    ClearImageBehaviour::Register(registry);
    DotSequenceManager::Register(registry);
    // ObjectWord and CorrectWords precede ScrambleTheChoiceScript, which stores both by value in
    // its lists.
    ObjectWord::Register(registry);
    CorrectWords::Register(registry);
    LetterTileBehaviour::Register(registry);
    ScrambleTheChoiceScript::Register(registry);
    ProblemBoxBehaviour::Register(registry);
    LetterBehaviour::Register(registry);
    SquenceMasterControl::Register(registry);
    Swipe::Register(registry);
}

}  // namespace game
