#pragma once
// The start-up splash: shown while the program starts and the user logs in, freed by the main form
// at its first show.
#include "framework/FrameworkExport.h"

#include <QWidget>

class QFrame;
class QLabel;

class OSTRIVO_FRAMEWORK_EXPORT TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // Repaints at once and completes the notice line with the current year.
    void FormCreate();
    // The notice line for a year ("yyyy").
    static QString NoticeText(const QString& year);

    QFrame* Panel2() const { return panel2_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QFrame* Panel1() const { return panel1_; }
    QLabel* LogoImage() const { return logoImage_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QFrame* panel2_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QFrame* panel1_ = nullptr;
    QLabel* logoImage_ = nullptr;
};
