#pragma once
// The per-class bookkeeping of window sizes and positions, and the layout folders and extensions,
// that the settings form holds from start-up to shut-down. The six lists are indexed alike: entry i
// of every list belongs to the class FormList[i].
//
// They are read when the object is made and written back when it is destroyed: to the machine INI
// file of the master property setting while that is active, otherwise to the registry key
// "Software\TVN\Ostrivo\" + the program file's name without extension. The sections are "Main"
// (FormExtension, BackupFormExtension), "Directories" (CustomFormsDir, DataDir), "Forms" (Count,
// Form1 ... FormN) and "FormsData" (<class>Open, Pos, Tag, Siz, Max).
#include "framework/FrameworkExport.h"

#include <QString>
#include <QStringList>

class OSTRIVO_FRAMEWORK_EXPORT TFormLayoutLists {
public:
    // Reads the values and becomes the lists in use (Current) until it is destroyed; there is one
    // settings form, so the last one made is the one in use.
    TFormLayoutLists();
    // Writes every entry back, then stops being the lists in use.
    ~TFormLayoutLists();
    TFormLayoutLists(const TFormLayoutLists&) = delete;
    TFormLayoutLists& operator=(const TFormLayoutLists&) = delete;

    // The lists of the settings form while it exists; null before and after.
    static TFormLayoutLists* Current();

    QString FormSuffix;        // ".TVN" by default
    QString BackupFormSuffix;  // ".TV2" by default
    QString FormsDir;          // the program's folder + "Custom" by default
    QString DataDir;           // likewise
    int FormCount = -1;        // "Count" as read; -1 when none is stored

    QStringList FormList;
    QStringList FormOpenList;
    QStringList FormPositions;
    QStringList FormTags;
    QStringList FormSizes;
    QStringList FormMaximizes;

    // The index of a class's entry (exact case); -1 when it has none.
    int IndexOf(const QString& className) const { return FormList.indexOf(className); }
    // Appends an entry to all six lists.
    void Append(const QString& className, const QString& open, const QString& position, const QString& tag,
                const QString& size, const QString& maximized);

    void Load();
    void Save() const;
};
