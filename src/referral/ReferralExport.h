#pragma once
// The referral library is built with hidden symbols: what its headers offer the rest of the program
// (classes, free functions, globals) carries this mark; everything else stays inside the library.
#define OSTRIVO_REFERRAL_EXPORT __attribute__((visibility("default")))
