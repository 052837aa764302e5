#pragma once
// The integrations library is built with hidden symbols: what its headers offer the rest of the
// program (classes, free functions, globals) carries this mark; everything else stays inside it.
#define OSTRIVO_INTEGRATIONS_EXPORT __attribute__((visibility("default")))
