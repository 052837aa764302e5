#pragma once
// The stored form of a staff password: a salted, slow digest, never a cipher that gives the password
// back or that shows two users with one password.
//
//   pbkdf2-sha256$<iterations>$<salt>$<digest>      salt (16 bytes) and digest (32 bytes) in Base64
//
// The parameters travel in the text, so a later, slower setting still reads the older digests. A
// password the administrator gave a user is stored with "initial$" in front: it lets the user in once,
// to replace it. Rows of the older form (the password enciphered with the application key) are still
// read; a login that matches one stores the digest in its place.
#include "db/DbExport.h"

#include <QString>

// A new digest of the password with a fresh salt.
OSTRIVO_DB_EXPORT QString StaffPasswordDigest(const QString& password, bool initial = false);

struct OSTRIVO_DB_EXPORT TStaffPasswordCheck {
    bool Matches = false;
    // The password was set by the administrator and must be replaced now.
    bool Initial = false;
    // The stored text is of the older form (or weaker parameters): store a new digest.
    bool NeedsNewDigest = false;
};

// The typed password against the stored text. An empty password, and an empty or unreadable stored
// text, match nothing.
OSTRIVO_DB_EXPORT TStaffPasswordCheck CheckStaffPassword(const QString& password, const QString& stored);
