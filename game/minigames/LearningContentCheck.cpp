/*
 * Lists what is missing or mismatched in the learning games' content by reading the components of
 * the scene files as data. CheckLearningContent runs one Checker once: Run collects the scene
 * files, wraps each in a ContentIndex, and Check sends the components found under each type name
 * to the rule for that type. The rules for lists indexed by letter share PerLetter, and problems
 * go through Error, which drops repeats and keeps the order in which they were found.
 */
#include "game/minigames/LearningContentCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "game/core/ContentIndex.h"
#include "game/minigames/GameParent.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// Taken from the alphabet the games index by, so the expected list length follows it.
constexpr size_t kLetters = GameParent::alphabet.size();
constexpr size_t kBackgrounds = 4;

// A field that is absent and one that is present but null both count as unset.
bool IsSet(const engine::Value* v) {
    return v && !v->IsNull();
}

// Scenes are read with their templates placed, so that a game placed by several scenes is checked in
// each (its problems, in the template's file, listed once).
class Checker {
  public:
    // Keeps a reference to the world's Resources service, so the world must outlive the checker.
    explicit Checker(engine::World& world)
        : resources_(world.Service<engine::Resources>()),
          scenes_(fs::path(world.Options().contentDir) / "scenes") {}

    // Meant for one call per Checker: errors_ is moved out, while reported_ keeps its entries and
    // would suppress the same problems in a second run.
    std::vector<std::string> Run() {
        std::vector<fs::path> files;
        // Without a scenes folder there is nothing to check and the result is empty; iterating a
        // missing folder would throw. Subfolders are not searched.
        if (fs::is_directory(scenes_))
            for (const auto& entry : fs::directory_iterator(scenes_))
                if (entry.is_regular_file() && entry.path().extension() == ".yaml")
                    files.push_back(entry.path());
        // Directory iteration has no fixed order; sorting makes the report come out the same way
        // each time.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) Check(ContentIndex(resources_, file.string()));
        return std::move(errors_);
    }

  private:
    void Check(const ContentIndex& file) {
        for (const FoundComponent& c : file.Of("AlphabetLetters")) {
            PerLetterClips(c, "UppercaseSound");
            PerLetterClips(c, "LowercaseSound");
        }
        for (const FoundComponent& c : file.Of("AlphabetPhonic"))
            Cards(c, "alphabetObjet", {"objectImage", "narator"});
        for (const FoundComponent& c : file.Of("AnimalsChanel")) {
            Cards(c, "animalGroupList", {"objectImage", "narator", "animalSound"});
            const engine::Value* list = Field(*c.component, "backgroundList");
            // More sprites than needed pass: a list of 3 is reported, a list of 5 is not.
            if (Items(list).size() < kBackgrounds)
                Error(c, "backgroundList", list,
                      fmt::format("AnimalsChanel.backgroundList has {} sprites; the cards use {}",
                                  Items(list).size(), kBackgrounds));
        }
        for (const FoundComponent& c : file.Of("QuizManager")) Quiz(c);
        for (const FoundComponent& c : file.Of("PuzzleManager")) {
            PerLetter(c, "puzzlePanels", "PuzzleManager");
            const engine::Value* praise = Field(*c.component, "compliSound");
            if (Items(praise).empty())
                Error(c, "compliSound", praise, "PuzzleManager.compliSound has no praise to play");
        }
        for (const FoundComponent& c : file.Of("SubmenuControl")) Submenu(c);
    }

    // `field` names the component's field the problem is in, whose file may be a placed template's.
    void Error(const FoundComponent& c, std::string_view field, const engine::Value* at,
               const std::string& message) {
        // Points at the offending value where there is one, else at the component, so a missing
        // list still gets a line to open.
        std::string problem =
            engine::FormatProblem(c.File(field), {at ? at->line : c.component->line, message});
        // The set stores its own copy, so the text can still be moved into errors_ afterwards. The
        // whole text is the key: two different messages about one line are both kept.
        if (reported_.insert(problem).second) errors_.push_back(std::move(problem));
    }

    // The list's entries, after checking that there is one per letter.
    std::vector<engine::Value> PerLetter(const FoundComponent& c, const char* field, const char* type) {
        // A wrong count is reported but the entries are returned all the same, so callers can go
        // on to check those that exist and must bound their own loops.
        const engine::Value* list = Field(*c.component, field);
        std::vector<engine::Value> items = Items(list);
        if (items.size() != kLetters)
            Error(c, field, list,
                  fmt::format("{}.{} has {} entries, not the {} the games need (one per letter)", type, field,
                              items.size(), kLetters));
        return items;
    }

    void PerLetterClips(const FoundComponent& c, const char* field) {
        const std::vector<engine::Value> clips = PerLetter(c, field, "AlphabetLetters");
        // A short list ends at its own last entry and a long one at Z, since alphabet[i] has no
        // letter beyond that.
        for (size_t i = 0; i < clips.size() && i < kLetters; ++i)
            if (!IsSet(&clips[i]))
                Error(c, field, &clips[i],
                      fmt::format("AlphabetLetters.{}[{}] ({}) has no recording", field, i,
                                  GameParent::alphabet[i]));
    }

    // One card can give several problems: one for its word and one for each required part that is
    // unset.
    void Cards(const FoundComponent& c, const char* field, std::initializer_list<const char*> required) {
        const std::string type = c.component->type->Name();
        const std::vector<engine::Value> cards = PerLetter(c, field, type.c_str());
        for (size_t i = 0; i < cards.size() && i < kLetters; ++i) {
            const engine::Value& card = cards[i];
            const std::string where = fmt::format("{}.{}[{}] ({})", type, field, i, GameParent::alphabet[i]);
            const std::string name = Text(card.Find("objectName"));
            // Case does not matter: at index 1, "ball" becomes B and passes, while "Cat" is
            // reported. The cast is needed because toupper is undefined for negative char values,
            // which bytes of accented letters can be.
            if (name.empty() || std::toupper(static_cast<unsigned char>(name[0])) != GameParent::alphabet[i])
                Error(c, field, &card,
                      fmt::format("{}: \"{}\" does not start with {}", where, name, GameParent::alphabet[i]));
            for (const char* part : required)
                if (!IsSet(card.Find(part))) Error(c, field, &card, fmt::format("{} has no {}", where, part));
        }
    }

    void Quiz(const FoundComponent& c) {
        const engine::Value* list = Field(*c.component, "quizList");
        const std::vector<engine::Value> words = Items(list);
        if (words.empty()) Error(c, "quizList", list, "QuizManager.quizList has no words");
        // Quiz words are not tied to letters, so any count above zero will do and each word is
        // checked by itself.
        for (size_t i = 0; i < words.size(); ++i) {
            const std::string where = fmt::format("QuizManager.quizList[{}]", i);
            if (Text(words[i].Find("name")).empty()) Error(c, "quizList", &words[i], where + " has no name");
            if (!IsSet(words[i].Find("objectImage")))
                Error(c, "quizList", &words[i], where + " has no objectImage");
        }
    }

    void Submenu(const FoundComponent& c) {
        std::vector<std::string> mapped;
        // A title counts as mapped only if its entry also names a scene. Whether that scene exists
        // is not checked here.
        for (const engine::Value& entry : Items(Field(*c.component, "titleScenes")))
            if (!Text(entry.Find("scene")).empty()) mapped.push_back(Text(entry.Find("title")));
        // These strings are both the field names looked up and the names shown in the message.
        // Titles must match a mapped one exactly, including case and spaces.
        for (const char* list : {"LearntoRead", "LearntoWrite", "Pattern"})
            for (const engine::Value& title : Items(Field(*c.component, list)))
                if (std::find(mapped.begin(), mapped.end(), Text(&title)) == mapped.end())
                    Error(c, list, &title,
                          fmt::format("SubmenuControl.{}: \"{}\" opens nothing (no titleScenes entry names "
                                      "its scene)",
                                      list, Text(&title)));
    }

    engine::Resources& resources_;
    fs::path scenes_;
    std::set<std::string> reported_;
    std::vector<std::string> errors_;
};

}  // namespace

std::vector<std::string> CheckLearningContent(engine::World& world) {
    return Checker(world).Run();
}

}  // namespace game
