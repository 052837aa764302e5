#include "shell/mainwindow/MAIN.h"

TMainForm::TMainForm(QWidget* parent) : TCustomOVMainForm(parent) {}
