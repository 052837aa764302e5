#pragma once
// A Canadian local keeps social insurance numbers (SIN, ddd ddd ddd) and provinces where others keep
// social-security numbers (SSN, ddd-dd-dddd) and states: the screens' labels, masks and column titles
// follow the office's IsCanada option.
#include "components/ComponentsExport.h"
class QLabel;
class TPictureMaskEdit;
class TtvnDBGrid;

// The office's IsCanada option (false before the option store exists).
OSTRIVO_COMPONENTS_EXPORT bool LocalIsCanada();

// Captions and masks for Canada or elsewhere: the SSN label "SIN" or "SSN", the state label
// "Province" or "State", the SSN edit's mask "{### ### ###,###-##-####}" or "{###-##-####,### ### ###}",
// the grid's State column "Province" or "State". Each control only when given.
OSTRIVO_COMPONENTS_EXPORT void MakeCanadaAdjustments(QLabel* ssnLabel, QLabel* stateLabel, TPictureMaskEdit* ssnEdit, TtvnDBGrid* stateGrid);
