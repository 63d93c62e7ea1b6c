// What the learning section shows and says for each letter: the letter's sound (in the speech
// synthesiser's phoneme notation, a consonant with a short vowel after it so that it can be heard), a
// word a child knows and an animal, each with its picture (a glyph of the colour emoji font, or a
// drawing of the generator's own where the font has none), the colour the word is written in, and what
// the animal says.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/letters/Picture.h"

namespace letters {

/// The code point of a picture drawn by the generator instead of taken from the font.
inline constexpr uint32_t kDrawn = 0;

struct LetterContent {
    char letter;
    std::string_view sound;
    std::string_view word;
    uint32_t wordPicture;
    Rgba wordColour;
    std::string_view animal;
    uint32_t animalPicture;
    std::string_view animalSays;
};

inline constexpr std::array<LetterContent, 26> kLetters = {{
    {'A', "[[a]]", "apple", 0x1F34E, {214, 40, 40, 255}, "ant", 0x1F41C, "Tap tap tap!"},
    {'B', "[[b@]]", "ball", 0x26BD, {40, 40, 40, 255}, "bear", 0x1F43B, "Grrr!"},
    {'C', "[[k@]]", "car", 0x1F697, {200, 30, 60, 255}, "cat", 0x1F431, "Meow!"},
    {'D', "[[d@]]", "drum", 0x1F941, {190, 90, 20, 255}, "dog", 0x1F436, "Woof woof!"},
    {'E', "[[E]]", "egg", 0x1F95A, {170, 120, 40, 255}, "elephant", 0x1F418, "Toot toot!"},
    {'F', "[[f@]]", "flower", 0x1F33C, {220, 150, 0, 255}, "frog", 0x1F438, "Ribbit!"},
    {'G', "[[g@]]", "gift", 0x1F381, {30, 110, 200, 255}, "giraffe", 0x1F992, "Munch munch!"},
    {'H', "[[h@]]", "hat", 0x1F3A9, {60, 60, 60, 255}, "horse", 0x1F434, "Neigh!"},
    {'I', "[[I]]", "ice", 0x1F9CA, {40, 150, 210, 255}, "iguana", 0x1F98E, "Hiss!"},
    {'J', "[[dZ@]]", "juice", 0x1F9C3, {230, 120, 0, 255}, "jellyfish", 0x1FABC, "Blub blub!"},
    {'K', "[[k@]]", "kite", 0x1FA81, {210, 40, 120, 255}, "kangaroo", 0x1F998, "Boing boing!"},
    {'L', "[[l@]]", "lemon", 0x1F34B, {200, 170, 0, 255}, "lion", 0x1F981, "Roar!"},
    {'M', "[[m@]]", "moon", 0x1F319, {90, 80, 170, 255}, "monkey", 0x1F435, "Ooh ooh, ah ah!"},
    {'N', "[[n@]]", "nest", 0x1FABA, {130, 90, 40, 255}, "nightingale", 0x1F426, "Tweet tweet!"},
    {'O', "[[0]]", "orange", 0x1F34A, {235, 120, 0, 255}, "octopus", 0x1F419, "Splish splash!"},
    {'P', "[[p@]]", "pizza", 0x1F355, {200, 60, 30, 255}, "penguin", 0x1F427, "Squawk!"},
    {'Q', "[[kw@]]", "queen", 0x1F478, {150, 50, 170, 255}, "queen bee", 0x1F41D, "Buzz buzz!"},
    {'R', "[[r@]]", "rocket", 0x1F680, {60, 90, 200, 255}, "rabbit", 0x1F430, "Sniff sniff!"},
    {'S', "[[s@]]", "sun", 0x1F31E, {230, 150, 0, 255}, "sheep", 0x1F411, "Baa!"},
    {'T', "[[t@]]", "tree", 0x1F333, {40, 140, 50, 255}, "tiger", 0x1F42F, "Roar!"},
    {'U', "[[V]]", "umbrella", 0x2602, {120, 40, 180, 255}, "unicorn", 0x1F984, "Neigh!"},
    {'V', "[[v@]]", "van", 0x1F690, {30, 120, 180, 255}, "viper", 0x1F40D, "Hiss!"},
    {'W', "[[w@]]", "watch", 0x231A, {80, 80, 90, 255}, "whale", 0x1F433, "Whoosh!"},
    {'X', "[[ks]]", "xylophone", kDrawn, {200, 40, 140, 255}, "x-ray fish", 0x1F420, "Blub blub!"},
    {'Y', "[[j@]]", "yarn", 0x1F9F6, {210, 40, 80, 255}, "yak", 0x1F9AC, "Moo!"},
    {'Z', "[[z@]]", "zigzag", kDrawn, {0, 140, 140, 255}, "zebra", 0x1F993, "Neigh!"},
}};

/// A name as a file name: small letters, with a space or a dash made an underscore ("x_ray_fish").
std::string Slug(std::string_view name);

}  // namespace letters
