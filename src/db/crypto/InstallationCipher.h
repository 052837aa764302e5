#pragma once
// Values the shared database keeps enciphered under the installation's own key (passwords, pass
// phrases and keys among the options), so that a copy of the database file or a backup does not give
// them away. The key is derived from the installation's application pass phrase, key material of the
// owner-only settings file (TSecretSettings) that every workstation of the office shares.
//
// A stored text is "sealed:" followed by the "v1:" form of TCrypto: AES-256-GCM with a fresh random
// nonce per text, so two writes of one value store different texts and an altered text, or one
// enciphered under another installation's key, is refused rather than read as garbage. A text
// without the prefix is a value stored in the clear before it was enciphered: it reads as it stands.
#include "db/DbExport.h"

#include <QString>

inline const char* const kSealedTextPrefix = "sealed:";

// True for a stored text in the enciphered form (whether or not it is sound).
OSTRIVO_DB_EXPORT bool IsSealedText(const QString& stored);
// The stored form of `plain` (its UTF-8 bytes enciphered).
OSTRIVO_DB_EXPORT QString SealWithInstallationKey(const QString& plain);
// The length of the stored form of `plain`, for a column that must hold it.
OSTRIVO_DB_EXPORT int SealedTextLength(const QString& plain);
// The value of a stored text: the enciphered form deciphered, any other text as it stands. Raises
// ECryptoError, with a message for a person, for an enciphered form that is damaged or belongs to
// another installation; ESecretSettingsError when the settings file cannot be read.
OSTRIVO_DB_EXPORT QString OpenSealedText(const QString& stored);
