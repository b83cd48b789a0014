// SPDX-License-Identifier: GPL-3.0-or-later
// drills/data_files/keyboard_check.h: the check of a keyboard data file against what
// the on-screen keyboard, the drills and the drill selection rely on. Used by
// tools/make_keyboard before it writes a file, and by the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Checks an image of KEYBOARD_IMAGE_SIZE bytes (a shorter file padded with
// zeros, as the loader leaves it). Appends one line per problem found and
// returns their number; 0 means every drawing and list of the drills works
// on this keyboard:
// - the picture, PressMark and every label are images that fit their room,
//   and the picture lies on the screen at (0, 89);
// - every keyed record describes its own code, its rectangle and its label
//   lie inside the picture, the label inside the key, and PressMark at its
//   mark offset inside the key;
// - second keys name keyed records 1..14 whose slot label fits their key;
// - the reference blank key (record 3) holds the face copied for every key
//   and the Caps Lock patch; the role records 5, 6, 7, 10 and 13 are keyed;
// - the home frames and every finger line segment lie inside the picture;
// - the four lists (the block's longer ones where it has them) are
//   terminated, fit the drill selection's lists and TypeableSet, and every
//   character in them has a key (17 the Enter key, the first "~" of
//   SymbolList the period); LetterList starts with 1 to 8 home keys and the
//   space;
// - the screen-text name field gives a name of 1 to 8 characters.
int keyboard_check(const uint8_t* image, std::vector<std::string>* problems);
// The same for a whole file of `size` bytes, the block after the image
// included: its parts are sound, its records (codes 128..255 and the dead
// keys) keep the rules above, and every dead key a record names is a key.
int keyboard_check_file(const uint8_t* file, size_t size, std::vector<std::string>* problems);
