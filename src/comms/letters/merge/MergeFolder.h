#pragma once
// The folder the letter merges of this program write into: a folder of the process's own below the
// temporary folder, that only its user can open, made at the first merge and removed when the program
// ends. Two programs or two users never write to the same file, and nobody can put a file there for a
// merge to overwrite or to send.
#include <QString>

// Raises EMergeError when the folder cannot be made.
QString MergeTemporaryFolder();

// A new, empty file of that folder: `stem` + `suffix`, or the stem with a number after it when that
// name is taken, so that a merge never writes over the letter an earlier one left open in a viewer.
QString NewMergeFile(const QString& stem, const QString& suffix);
