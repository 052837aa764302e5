#pragma once
// A private X server (Xvfb) for tests that drive a real program as a person does: windows found by
// their title, keys pressed and text typed through the X test extension (xdotool), and pictures of
// the whole screen saved as PNG files (ImageMagick's import). Every wait is bounded; the server, the
// window manager and every program started here end with the object, or with the test process.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TVirtualDesktop {
public:
    struct TWindow {
        QString id;
        QString title;
    };

    // Pictures go to `pictureFolder`, numbered in the order they are taken.
    explicit TVirtualDesktop(const QString& pictureFolder);
    ~TVirtualDesktop();
    TVirtualDesktop(const TVirtualDesktop&) = delete;
    TVirtualDesktop& operator=(const TVirtualDesktop&) = delete;

    // Starts the server (and openbox when `windowManager`). False, with the reason in `error`, when
    // either does not start.
    bool Start(bool windowManager, QString& error);
    bool HasWindowManager() const { return windowManager_ != nullptr; }
    QString Display() const { return display_; }

    // `base` with the display of this desktop, on the X platform of Qt.
    QProcessEnvironment Environment(QProcessEnvironment base) const;

    // Starts `program` on this desktop; it is killed with the desktop or the test process.
    void StartProgram(QProcess& process, const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) const;

    // The first visible window whose title matches the regular expression `titlePattern` that appears
    // within `timeoutMs`; empty when none does.
    QString WaitForWindow(const QString& titlePattern, int timeoutMs);
    // The first visible window not among `before` that appears within `timeoutMs`, whatever its title.
    QString WaitForNewWindow(const QStringList& before, int timeoutMs);
    // True when the window `id` is gone (or hidden) within `timeoutMs`.
    bool WaitForWindowGone(const QString& id, int timeoutMs);
    // The visible top-level windows of the programs on the desktop, with their titles (an untitled
    // window of a Qt program shows the program's display name). Pop-ups (tooltips, menus, lists) are
    // not among them.
    QStringList WindowIds();
    // True for a window that bypasses the window manager: a tooltip, a menu or a drop-down list.
    bool IsPopup(const QString& id);
    // The window's place, size, state, class and kind, for a failure that names a window by no title.
    QString Describe(const QString& id);
    std::vector<TWindow> VisibleWindows();
    QString Title(const QString& id);

    // Gives `id` the keyboard, as a click on it would.
    bool Focus(const QString& id);
    // Presses keys by their X names ("Tab", "Return", "alt+m", "ctrl+a").
    bool Keys(const QStringList& keys);
    // Types `text` character by character.
    bool Type(const QString& text);

    // Saves a picture of the whole screen as "<nn>-<name>.png" in the picture folder and returns its
    // path (empty when it could not be taken).
    QString Picture(const QString& name);

    // Runs xdotool with `arguments`; its output, or empty (with `ok` false) on failure or timeout.
    QString Xdotool(const QStringList& arguments, int timeoutMs = 10000, bool* ok = nullptr);

private:
    void Stop();

    QString pictureFolder_;
    int pictureCount_ = 0;
    QString display_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> windowManager_;
};

// Ends `process`: asks it to end, then kills it after `graceMs`.
void EndProcess(QProcess& process, int graceMs = 5000);
