#pragma once
// The shape of the user English index that the loader's merge needs: lines
// in ascending order of the entry they follow (columns 1-5), no empty line,
// no line twice, and one user entry under each number. The writers keep it;
// a set damaged by hand, or written by an older copy, is put into it by this
// one function both where the load merges the lines (in memory) and where the
// next save writes them (on the disk), so that what the window shows under a
// number is what a save finds under it.
#include <string>
#include <string_view>

// Several addition lines of one dictionary entry make one addition: their
// texts in file order, each joined to the one before by a paragraph break.
inline constexpr std::string_view AdditionPieceBreak = " \\par ";

enum class UserIndexShape {
  InOrder,           // nothing to change
  Reordered,         // the lines as the loader needs them are in `ordered`
  NumbersExhausted,  // an entry's repeated number would need a new one past 65,535
  Unreadable,        // a line's number fields do not read; the loader's merge ends there
};

// `index` and `greekIndex` are the stored (scrambled) user index files.
// Reordered: `ordered` holds the stored English lines, each with CR LF, with
// empty lines and lines repeated whole left out, sorted (the file's order
// kept among equals) by the number in columns 1-5, a line naming entry 0
// last; a user entry whose number an earlier one holds gets the next number
// above every number both files hold. The Greek lines of a repeated number
// stay with the first entry, which the loader links them to. Every line
// keeps its text's offset and length. Otherwise `ordered` is left as it was.
UserIndexShape UserIndexInLoadOrder(std::string_view index, std::string_view greekIndex, std::string& ordered);
