// The writing game's content: for each letter a panel holding the capital's and the small letter's
// strokes, in the order children write them, converted from a Hershey stroke font into Bézier curves
// (the template LetterStrokes), and its guide picture (letters/writing/<letter>).
#pragma once

#include <string>

namespace letters {

class Writer;

void GenerateWriting(const std::string& strokeFont, Writer& out);

}  // namespace letters
