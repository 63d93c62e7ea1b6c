/*
 * Builds the learning content for the letters in kLetters and hands it to one Writer, which also
 * gathers the failures. Generate opens the font, then for each letter gets two pictures, cuts the
 * word's picture into puzzle pieces, adds the spoken lines and appends YAML to two strings. Shared
 * lines, icons, faces and backgrounds follow, then the writing, dots and outfits generators, and
 * last the two strings are wrapped into templates. The YAML helpers and Generate build the puzzle
 * sprites' names separately, so a change to one has to be made in both.
 */
#include "tools/letters/Generator.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "tools/letters/Dots.h"
#include "tools/letters/Drawings.h"
#include "tools/letters/EmojiFont.h"
#include "tools/letters/Letters.h"
#include "tools/letters/Outfits.h"
#include "tools/letters/Picture.h"
#include "tools/letters/PuzzleCut.h"
#include "tools/letters/Writer.h"
#include "tools/letters/Writing.h"

namespace letters {

// Makes file names: "Ice Cream" and "ice-cream" both become ice_cream, so two such names would
// share a file. The cast to unsigned char is needed because tolower is undefined for most negative
// values.
std::string Slug(std::string_view name) {
    std::string slug;
    for (char c : name)
        slug += c == ' ' || c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return slug;
}

namespace {

// Word and animal pictures show at twice the emoji strike's size.
constexpr int kPictureScale = 2;
// The puzzles' pictures, in canvas units; cut into 2 x 2 pieces up to M, 3 x 2 from N on.
constexpr int kPuzzleWidth = 408;
constexpr int kPuzzleHeight = 384;
constexpr int kLastFourPieceLetter = 12;  // M
// Button faces, in pixels.
constexpr int kFaceSize = 128;
// Backgrounds are drawn at half the screen's size and stretched over it.
constexpr int kBackgroundWidth = 640;
constexpr int kBackgroundHeight = 360;

// The name becomes the file name under icons/, by which the templates refer to it, as in
// letters/icons/star.
struct Icon {
    std::string_view name;
    uint32_t codepoint;
};

// The pictures on the learning screens' buttons, presenters and celebrations, the supermarket's
// shopping list and the main menu's lock.
constexpr std::array<Icon, 32> kIcons = {{
    {"prev", 0x2B05},    {"next", 0x27A1},    {"home", 0x1F3E0},     {"speaker", 0x1F50A},
    {"star", 0x2B50},    {"mom", 0x1F469},    {"boy", 0x1F466},      {"clap", 0x1F44F},
    {"wave", 0x1F44B},   {"read", 0x1F4D6},   {"write", 0x270F},     {"patterns", 0x1F537},
    {"find", 0x1F50D},   {"puzzle", 0x1F9E9}, {"quiz", 0x1F524},     {"alphabet", 0x1F520},
    {"books", 0x1F4DA},  {"crayon", 0x1F58D}, {"sequence", 0x1F521}, {"trophy", 0x1F3C6},
    {"replay", 0x1F501}, {"party", 0x1F389},  {"writing", 0x270D},   {"dots", 0x1F535},
    {"cross", 0x274C},   {"apple", 0x1F34E},  {"milk", 0x1F95B},     {"bread", 0x1F35E},
    {"banana", 0x1F34C}, {"tick", 0x2705},    {"cart", 0x1F6D2},     {"lock", 0x1F512},
}};

// The praise and the try-again line of the games, spoken by Mum, the presenter beside them.
constexpr std::array<std::string_view, 4> kPraise = {"Well done!", "Great job!", "You did it!", "Hooray!"};
constexpr std::string_view kTryAgain = "Oops! Try again.";
// The picture choice game's opening question, after which it names the letter.
constexpr std::string_view kFindIntro = "Which picture starts with this letter?";

// The glyph of the code point, or the generator's own drawing of the word.
Picture PictureOf(const EmojiFont& font, uint32_t codepoint, std::string_view word, Writer& out) {
    // Still empty after a failure, because Glyph fills it only on success; Generate recognises the
    // failure by the width of 0.
    Picture picture;
    std::string error;
    // kDrawn is a marker and not a character to look up, so it is tested before the font is asked.
    if (codepoint == kDrawn) {
        picture = DrawWord(word, 136, 128);
        if (picture.Width() == 0) out.Fail(fmt::format("no drawing for \"{}\"", word));
    } else if (!font.Glyph(codepoint, picture, error)) {
        out.Fail(fmt::format("{} (\"{}\")", error, word));
    }
    return picture;
}

// The word's picture on a pale card of the word's colour, the size of the puzzle.
Picture PuzzlePicture(const Picture& word, Rgba colour) {
    Picture card(kPuzzleWidth, kPuzzleHeight);
    // Keeps a fifth of the distance from white: 0 becomes 204, 230 becomes 250 and 255 stays, so
    // the word's picture stands out from its card.
    const auto pale = [](uint8_t c) { return static_cast<uint8_t>(255 - (255 - c) / 5); };
    card.FillRoundedRect(0, 0, kPuzzleWidth, kPuzzleHeight, 28, {255, 255, 255, 255});
    card.FillRoundedRect(10, 10, kPuzzleWidth - 10, kPuzzleHeight - 10, 20,
                         {pale(colour.r), pale(colour.g), pale(colour.b), 255});
    // Four fifths of the card's width is 326, so a 136 by 128 picture becomes 326 by 306 and is
    // drawn at 41, 39. Only the width is fixed: a picture has to be less than about 1.18 times as
    // tall as it is wide to fit the card. The max keeps a width of 0 from dividing by zero.
    const int w = kPuzzleWidth * 4 / 5, h = word.Height() * w / std::max(1, word.Width());
    card.Draw(word.Scaled(w, h), (kPuzzleWidth - w) / 2, (kPuzzleHeight - h) / 2);
    return card;
}

// Makes one letter's puzzle panel: a faded board with a marker per piece, then the pieces. Markers
// and pieces share their centres and a numbering from 1, which ties them to each other and to the
// sprites. For A, piece 1 is the object A/Piece 1 with the sprite letters/puzzle/a_1: capital in
// object names, small letter in file names.
std::string PanelYaml(const LetterContent& entry, const std::vector<CutPiece>& pieces) {
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(entry.letter)));
    // Three texts grow in one loop because they land at different depths of the YAML: refs in one
    // inline list, children under the panel, places under the board.
    std::string refs, children, places;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const CutPiece& p = pieces[k];
        places += fmt::format(
            "          - {{name: Place {}, components: [{{type: UIRect, anchoredPosition: [{}, {}], sizeDelta: [0, "
            "0]}}]}}\n",
            k + 1, p.centreX, p.centreY);
        // The separator goes before each entry but the first, so the list has no trailing comma.
        // The path has to match the name given to the piece just below.
        refs +=
            fmt::format("{}{{ref: {}/Piece {}, component: PuzzlePiece}}", k ? ", " : "", entry.letter, k + 1);
        // The piece's centre goes into posisiAwal, while its UIRect gets only the size.
        children += fmt::format(
            "      - name: Piece {}\n"
            "        components:\n"
            "          - {{type: UIRect, sizeDelta: [{}, {}]}}\n"
            "          - {{type: Image, sprite: {{asset: letters/puzzle/{}_{}}}}}\n"
            "          - {{type: PuzzlePiece, posisiAwal: [{}, {}, 0], puzzlePanel: {{ref: {}, component: "
            "PuzzlePanel}}}}\n",
            k + 1, p.picture.Width(), p.picture.Height(), l, k + 1, p.centreX, p.centreY, entry.letter);
    }
    // Doubled braces come out as single ones. {6} stands before {5} so that the markers, indented
    // by ten spaces, fall under Board, and the pieces, at six, follow Board as its siblings.
    return fmt::format(
        "  - name: {0}\n"
        "    id: {0}\n"
        "    active: false\n"
        "    components:\n"
        "      - {{type: UIRect, sizeDelta: [{1}, {2}]}}\n"
        "      - type: PuzzlePanel\n"
        "        posisiPieces: [{3}]\n"
        "    children:\n"
        "      # Where the pieces go: the whole picture, faded, with a marker where each piece belongs.\n"
        "      - name: Board\n"
        "        components:\n"
        "          - {{type: UIRect, sizeDelta: [{1}, {2}]}}\n"
        "          - {{type: Image, sprite: {{asset: letters/puzzle/{4}_picture}}, color: [1, 1, 1, 0.3], "
        "raycastTarget: false}}\n"
        "        children:\n"
        "{6}"
        "{5}",
        entry.letter, kPuzzleWidth, kPuzzleHeight, refs, l, children, places);
}

// A letter's celebration: the finished picture and the letter pop up and the stars spin.
std::string CelebrationYaml(const LetterContent& entry) {
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(entry.letter)));
    // Both tweens have the id Pop and autoPlay off, so it is the OnEnableEvent calls that start
    // them when the celebration is activated; renaming one means renaming its call too. The text
    // is a pair such as Aa, centred 232 units below the middle (-384 / 2 - 40). The stars sit 260
    // units to the sides and 250 up, which clears the picture's half width of 204 and half height
    // of 192 even with their own 45.
    return fmt::format(
        "  - name: {0}\n"
        "    id: {0}\n"
        "    active: false\n"
        "    components:\n"
        "      - {{type: UIRect, sizeDelta: [{2}, {3}]}}\n"
        "      - type: EventTriggers\n"
        "        OnEnableEvent: [{{target: {0}, call: Tween.RestartById, arg: Pop}}, {{target: {0}/Stars, "
        "call: Tween.RestartById, arg: Pop}}]\n"
        "      - {{type: Tween, id: Pop, kind: PunchScale, to: [0.3, 0.3, 0], duration: 0.8, autoPlay: "
        "false}}\n"
        "    children:\n"
        "      - name: Picture\n"
        "        components:\n"
        "          - {{type: UIRect, sizeDelta: [{2}, {3}]}}\n"
        "          - {{type: Image, sprite: {{asset: letters/puzzle/{1}_picture}}, raycastTarget: false}}\n"
        "      - name: Letter\n"
        "        components:\n"
        "          - {{type: UIRect, anchoredPosition: [0, {4}], sizeDelta: [300, 140]}}\n"
        "          - {{type: TextField, text: \"{0}{1}\", fontSize: 120, alignment: MiddleCenter, color: [1, "
        "1, 1, 1], font: {{asset: fonts/letters}}, raycastTarget: false}}\n"
        "      - name: Stars\n"
        "        components:\n"
        "          - {{type: UIRect, sizeDelta: [{5}, {5}]}}\n"
        "          - {{type: Tween, id: Pop, kind: Rotate, to: [0, 0, 360], relative: true, duration: 1, "
        "autoPlay: false}}\n"
        "        children:\n"
        "          - {{name: Star 1, components: [{{type: UIRect, anchoredPosition: [-260, 0], sizeDelta: "
        "[90, 90]}}, {{type: Image, sprite: {{asset: letters/icons/star}}, raycastTarget: false}}]}}\n"
        "          - {{name: Star 2, components: [{{type: UIRect, anchoredPosition: [260, 0], sizeDelta: "
        "[90, 90]}}, {{type: Image, sprite: {{asset: letters/icons/star}}, raycastTarget: false}}]}}\n"
        "          - {{name: Star 3, components: [{{type: UIRect, anchoredPosition: [0, 250], sizeDelta: "
        "[90, 90]}}, {{type: Image, sprite: {{asset: letters/icons/star}}, raycastTarget: false}}]}}\n",
        entry.letter, l, kPuzzleWidth, kPuzzleHeight, -kPuzzleHeight / 2 - 40, kPuzzleWidth + 120);
}

}  // namespace

// Without the font the run ends before anything is generated. Later failures are recorded and the
// run goes on, so one report can name several missing pictures.
GenerateReport Generate(const GenerateOptions& options) {
    Writer out(options.contentDir);
    EmojiFont font;
    std::string error;
    if (!font.Open(options.emojiFont, error)) {
        out.Fail(error);
        return out.Report();
    }
    std::string panels, celebrations;
    for (size_t i = 0; i < kLetters.size(); ++i) {
        const LetterContent& entry = kLetters[i];
        const Picture word = PictureOf(font, entry.wordPicture, entry.word, out);
        const Picture animal = PictureOf(font, entry.animalPicture, entry.animal, out);
        // Skips the letter whole, voices included, so no panel refers to a sprite that was not
        // made; PictureOf has already recorded why.
        if (word.Width() == 0 || animal.Width() == 0) continue;
        out.Sprite("words/" + Slug(entry.word), word, word.Width() * kPictureScale,
                   word.Height() * kPictureScale, fmt::format("The picture of \"{}\"", entry.word));
        out.Sprite("animals/" + Slug(entry.animal), animal, animal.Width() * kPictureScale,
                   animal.Height() * kPictureScale, fmt::format("The picture of the {}", entry.animal));

        const std::string l(1, static_cast<char>(std::tolower(static_cast<unsigned char>(entry.letter))));
        const Picture puzzle = PuzzlePicture(word, entry.wordColour);
        out.Sprite("puzzle/" + l + "_picture", puzzle, kPuzzleWidth, kPuzzleHeight,
                   fmt::format("The puzzle picture of {}", entry.letter));
        // Index 12 still gets 2 columns and 4 pieces, index 13 gets 3 columns and 6. The width of
        // 408 divides evenly by both, into 204 or 136.
        const int columns = static_cast<int>(i) <= kLastFourPieceLetter ? 2 : 3;
        const std::vector<CutPiece> pieces = CutPuzzle(puzzle, columns, 2);
        for (size_t k = 0; k < pieces.size(); ++k)
            out.Sprite(fmt::format("puzzle/{}_{}", l, k + 1), pieces[k].picture, pieces[k].picture.Width(),
                       pieces[k].picture.Height(),
                       fmt::format("Piece {} of the puzzle of {}", k + 1, entry.letter));
        // Comes after the cut, as the panel's YAML needs the size and centre of each piece.
        panels += PanelYaml(entry, pieces);
        celebrations += CelebrationYaml(entry);

        // Keys start with the small letter, as in a_name and a_sound, while the spoken text has
        // the capital.
        out.Voice(l + "_name", "Narrator", std::string(1, entry.letter));
        out.Voice(l + "_sound", "Narrator", entry.sound);
        out.Voice(l + "_word", "Narrator", fmt::format("{} is for {}", entry.letter, entry.word));
        out.Voice(l + "_spell", "Narrator", entry.word);
        out.Voice(l + "_animal", "Narrator", fmt::format("{} is for {}", entry.letter, entry.animal));
        out.Voice(l + "_says", "Child", entry.animalSays);
    }
    for (size_t i = 0; i < kPraise.size(); ++i) out.Voice(fmt::format("praise_{}", i + 1), "Mum", kPraise[i]);
    out.Voice("try_again", "Mum", kTryAgain);
    out.Voice("find_intro", "Narrator", kFindIntro);
    out.LineLists();
    for (const Icon& icon : kIcons) {
        Picture picture;
        // Icons have no drawn substitute: one that the font lacks is recorded and left out, and
        // the rest still follow.
        if (!font.Glyph(icon.codepoint, picture, error)) {
            out.Fail(fmt::format("{} (icon \"{}\")", error, icon.name));
            continue;
        }
        out.Sprite("icons/" + std::string(icon.name), picture, picture.Width(), picture.Height(),
                   fmt::format("The \"{}\" icon", icon.name));
    }
    out.Sprite("icons/plate", DrawPlate(kFaceSize, kFaceSize), kFaceSize, kFaceSize, "The rounded button face");
    out.Sprite("icons/bar", DrawPlate(kFaceSize * 5, kFaceSize), kFaceSize * 5, kFaceSize, "The wide button face");
    out.Sprite("icons/disc", DrawDisc(kFaceSize), kFaceSize, kFaceSize, "The round button face");
    out.Sprite("icons/dot", DrawDot(kFaceSize), kFaceSize, kFaceSize, "A plain white disc");
    // Makes card_0 to card_3, drawn at 640 by 360 and passed on with a size of 1280 by 720.
    for (int b = 0; b < kBackgroundCount; ++b)
        out.Sprite(fmt::format("backgrounds/card_{}", b),
                   DrawBackground(b, kBackgroundWidth, kBackgroundHeight), kBackgroundWidth * 2,
                   kBackgroundHeight * 2, fmt::format("Animal card background {}", b));
    // These three get the same Writer, so what they record is in the report returned below.
    GenerateWriting(options.strokeFont, out);
    GenerateDots(out);
    GenerateOutfits(out);
    // The panels' text starts two spaces in, at the depth of a top-level object, so it has to be
    // indented further to become children of LetterPuzzles. A skipped letter has no panel here.
    out.Template(
        "LetterPuzzles",
        fmt::format(
            "# The picture puzzles of A to Z, one inactive panel per letter, named by it; the pieces are\n"
            "# cut from the letter's word picture. {}\ntemplate: LetterPuzzles\nobjects:\n"
            "  - name: LetterPuzzles\n    components:\n      - {{type: UIRect, sizeDelta: [{}, {}]}}\n"
            "    children:\n{}",
            kGeneratedNote, kPuzzleWidth, kPuzzleHeight, Indent(panels)));
    // The root has the puzzle's size, and its children carry the same letter names as the panels,
    // so a letter finds its panel and its celebration by one name.
    out.Template(
        "LetterCelebrations",
        fmt::format(
            "# The puzzles' celebrations of A to Z, one inactive child per letter, named by it. {}\n"
            "template: LetterCelebrations\nobjects:\n"
            "  - name: LetterCelebrations\n    components:\n      - {{type: UIRect, sizeDelta: [{}, {}]}}\n"
            "    children:\n{}",
            kGeneratedNote, kPuzzleWidth, kPuzzleHeight, Indent(celebrations)));
    return out.Report();
}

}  // namespace letters
