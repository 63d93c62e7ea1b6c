// The dot pictures' content: ten pictures drawn by the generator, each a group of at most 25 dots along
// its outline (the template DotPictures) and its finished picture (letters/dots/<name>), and the dots'
// faces.
#pragma once

namespace letters {

class Writer;

void GenerateDots(Writer& out);

}  // namespace letters
