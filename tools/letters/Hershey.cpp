/*
 * Reads a stroke font from text into polylines. ReadHersheyFont joins lines into one record until
 * it is as long as its header asks, ParseGlyph turns that record into extents and strokes, and
 * both take the pair count through Number. Glyphs are appended to the caller's vector, so those
 * read before an error stay in it.
 */
#include "tools/letters/Hershey.h"

#include <fmt/format.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace letters {

namespace {

// Coordinates are letters counted from 'R'; " R" lifts the pen.
constexpr int kOrigin = 'R';

bool Number(const std::string& text, size_t from, size_t width, int& out) {
    if (text.size() < from + width) return false;
    const std::string field = text.substr(from, width);
    size_t used = 0;
    try {
        out = std::stoi(field, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used > 0;
}

// The count in columns 5 to 7 includes the extents' own pair, so a count of 9 means one pair of
// extents and eight for the strokes. With the extents "MW", left is 77 - 82 = -5 and right is 87 -
// 82 = 5.
bool ParseGlyph(const std::string& record, HersheyGlyph& glyph) {
    int pairs = 0;
    if (!Number(record, 5, 3, pairs) || pairs < 1 || record.size() < 8 + 2 * static_cast<size_t>(pairs))
        return false;
    glyph.left = record[8] - kOrigin;
    glyph.right = record[9] - kOrigin;
    glyph.strokes.emplace_back();
    for (int i = 1; i < pairs; ++i) {
        const char x = record[8 + 2 * static_cast<size_t>(i)], y = record[9 + 2 * static_cast<size_t>(i)];
        if (x == ' ' && y == 'R') {
            glyph.strokes.emplace_back();
            continue;
        }
        glyph.strokes.back().push_back({static_cast<float>(x - kOrigin), static_cast<float>(y - kOrigin)});
    }
    // Pen lifts in a row or at either end leave empty strokes, and so does a glyph that has
    // extents alone.
    std::erase_if(glyph.strokes, [](const std::vector<Point>& s) { return s.empty(); });
    return true;
}

}  // namespace

// A glyph's record may run over several lines; it is complete once it holds as many coordinate pairs as
// its header says.
bool ReadHersheyFont(const std::string& path, std::vector<HersheyGlyph>& glyphs, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("cannot read the stroke font {} (Debian package hershey-fonts-data)", path);
        return false;
    }
    std::string line, record;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // A carriage return left in place would count as a coordinate in a record that runs on.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        record += line;
        int pairs = 0;
        if (!Number(record, 5, 3, pairs)) {
            error = fmt::format("{}:{}: not a glyph record", path, lineNumber);
            return false;
        }
        if (record.size() < 8 + 2 * static_cast<size_t>(pairs)) continue;
        HersheyGlyph glyph;
        if (!ParseGlyph(record, glyph)) {
            error = fmt::format("{}:{}: a malformed glyph", path, lineNumber);
            return false;
        }
        glyphs.push_back(std::move(glyph));
        record.clear();
    }
    if (!record.empty()) {
        error = fmt::format("{}: the last glyph is cut short", path);
        return false;
    }
    return true;
}

}  // namespace letters
