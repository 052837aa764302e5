/*
 * Drives scanners through the SANE C library: it lists devices, opens one, tells what it offers
 * and turns its pages into QImages. Devices and Open start the library through
 * SaneLibrary::Ensure, and the opened device then lives in a Handle, which finds options by name
 * and closes the device at its end. Scan first sets the options, reads back what the device made
 * of them, and then starts and reads page after page, handing each to the sink. An empty feeder,
 * an abort or a cancel returns the number of finished pages; a failure throws EScannerError.
 */
#include "platform/scanner/ScanDevice.h"
#include "platform/scanner/ScannerLibrary.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QSet>
#include <QThread>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace scanner {

namespace {

// SANE is started on first use and shut down by ReleaseScannerLibrary (or, failing that, when the
// process ends). Its backends are modules it loads itself: shut down from a static destructor, they
// are unloaded after the program's own code is gone, and a leak report at exit could name none of
// their frames.
class SaneLibrary {
public:
    // The lock is held across sane_init, so two threads cannot both start the library. A failed
    // start leaves Started() false, and the next call tries again.
    static void Ensure() {
        std::lock_guard<std::mutex> lock(Mutex());
        if (!Started()) {
            SANE_Int version = 0;
            Started() = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
        }
        if (!Started())
            throw EScannerError(QStringLiteral("The scanner library could not be started"));
    }
    // Does nothing when the library is not running. A later Ensure starts it afresh.
    static void Release() {
        std::lock_guard<std::mutex> lock(Mutex());
        if (Started())
            sane_exit();
        Started() = false;
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    // Read and written only with Mutex() held, as Ensure and Release do.
    static bool& Started() {
        static bool started = false;
        return started;
    }
};

// The threads of this process by their ids.
QSet<QString> ProcessThreads() {
    // Linux keeps one folder per thread here, named by the thread's id. Where the folder cannot be
    // read the set is empty, and AwaitPageReaders then returns at once.
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(ids.begin(), ids.end());
}

// Backends that read a page in a thread of their own (SANE's test device among them) cancel that
// thread asynchronously, at any instruction, when the end of the page is read or the scan is
// cancelled. A reader cancelled while it still ends (inside the allocator or the dynamic loader)
// leaves that lock held, and the next page, or anything else, hangs for good. Once the whole page is
// in, the reader has nothing left to do but end: this waits until the threads the page's start made
// have ended, so that the cancel meets none. The wait is bounded: a thread that something else
// started meanwhile and that lives on costs the bound once, never a hang.
void AwaitPageReaders(const QSet<QString>& readers) {
    constexpr int kReaderEndMs = 2000;
    QDeadlineTimer deadline(kReaderEndMs);
    while (!deadline.hasExpired() && ProcessThreads().intersects(readers))
        QThread::usleep(500);
}

QString StatusText(SANE_Status status) { return QString::fromUtf8(sane_strstatus(status)); }

constexpr double kMillimetresPerInch = 25.4;

// Matches part of the text without regard to case, because each backend words its modes and
// sources in its own way.
bool ContainsAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}
// One source can be both: "ADF Duplex" is a feeder and duplex, "ADF Front" only a feeder, and a
// plain "Duplex" only duplex.
bool IsFeederSource(const QString& source) { return ContainsAny(source, {"ADF", "Feeder"}); }
bool IsDuplexSource(const QString& source) { return ContainsAny(source, {"Duplex"}); }

}  // namespace

// The join leaves a stray blank when vendor or model is empty, hence the trim: no vendor, model
// "Flat 100" and name "usb:1" give "Flat 100 (usb:1)".
QString TScanDeviceInfo::DisplayName() const {
    const QString maker = QStringList{vendor, model}.join(u' ').trimmed();
    return maker.isEmpty() ? name : maker + QStringLiteral(" (") + name + u')';
}

// Call it when no TScanDevice is left: sane_exit closes the open handles itself, and ~Handle must
// not close one after that.
void ReleaseScannerLibrary() { SaneLibrary::Release(); }

// Both ends count as within: 100 to 300 gives 100, 200 and 300. A narrow range such as 120 to 180
// gives an empty list.
QList<int> ResolutionsWithin(double minimum, double maximum) {
    QList<int> offered;
    for (int dpi : {75, 100, 200, 300, 600})
        if (dpi >= minimum && dpi <= maximum)
            offered << dpi;
    return offered;
}

// The open device and its options by name.
struct TScanDevice::Handle {
    // Null means there is nothing to close; Open sets it back to null when opening fails.
    SANE_Handle sane = nullptr;
    ~Handle() {
        if (sane)
            sane_close(sane);
    }

    // Looks the option up anew on each call, since setting one option can switch others on or off.
    // An inactive option counts as absent, and the result is then -1.
    int OptionIndex(const char* name) const {
        SANE_Int count = 0;
        // Option 0 of every SANE device holds the number of options, itself included, so the real
        // ones run from 1 to count - 1.
        if (sane_control_option(sane, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
            return -1;
        for (int i = 1; i < count; ++i) {
            const SANE_Option_Descriptor* d = sane_get_option_descriptor(sane, i);
            if (d && d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap))
                return i;
        }
        return -1;
    }
    // Takes the -1 of OptionIndex and answers null, so callers can chain the two and test only the
    // pointer.
    const SANE_Option_Descriptor* Descriptor(int index) const {
        return index < 0 ? nullptr : sane_get_option_descriptor(sane, index);
    }
    // True also means that the descriptor exists; the setters rely on this when they read d right
    // after the test.
    bool Settable(int index) const {
        const SANE_Option_Descriptor* d = Descriptor(index);
        return d && SANE_OPTION_IS_SETTABLE(d->cap);
    }

    std::optional<double> Number(const char* name) const {
        const int index = OptionIndex(name);
        const SANE_Option_Descriptor* d = Descriptor(index);
        // SANE writes d->size bytes into the caller's buffer. An option holding an array of words
        // would run past the single word below, so it is refused.
        if (!d || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || d->size != sizeof(SANE_Word))
            return std::nullopt;
        SANE_Word value = 0;
        if (sane_control_option(sane, index, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
            return std::nullopt;
        // A fixed-point word counts in units of 1/65536: the word 98304 is 1.5.
        return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(value) : double(value);
    }
    QString Text(const char* name) const {
        const int index = OptionIndex(name);
        const SANE_Option_Descriptor* d = Descriptor(index);
        if (!d || d->type != SANE_TYPE_STRING)
            return {};
        // The extra zero byte ends the text even if the backend fills all d->size bytes.
        QByteArray value(d->size + 1, '\0');
        if (sane_control_option(sane, index, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
            return {};
        return QString::fromUtf8(value.constData());
    }
    // Empty when the option is absent or has no list of texts. SANE ends the list with a null
    // pointer.
    QStringList Choices(const char* name) const {
        const SANE_Option_Descriptor* d = Descriptor(OptionIndex(name));
        QStringList choices;
        if (d && d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
            for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s)
                choices << QString::fromUtf8(*s);
        return choices;
    }

    // Sets a number, to the nearest value the option allows; false when the device has no such option.
    bool SetNumber(const char* name, double wanted) {
        const int index = OptionIndex(name);
        const SANE_Option_Descriptor* d = Descriptor(index);
        if (!Settable(index) || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || d->size != sizeof(SANE_Word))
            return false;
        const bool fixed = d->type == SANE_TYPE_FIXED;
        // An integer option gets the nearest whole number, so 299.6 becomes 300; a fixed-point one
        // keeps the fraction.
        auto toWord = [fixed](double v) { return fixed ? SANE_FIX(v) : SANE_Word(std::lround(v)); };
        auto fromWord = [fixed](SANE_Word w) { return fixed ? SANE_UNFIX(w) : double(w); };
        SANE_Word value = toWord(wanted);
        if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
            // The limits are words in the option's own encoding, so the clamp comes after the
            // conversion and works for both types.
            value = std::clamp(value, d->constraint.range->min, d->constraint.range->max);
        } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list[0] > 0) {
            // Entry 0 is the count and the values start at 1. The strict comparison keeps the
            // earlier entry on a tie: from 100, 200 and 300, a wanted 290 gives 300 and 150 gives
            // 100.
            SANE_Word best = d->constraint.word_list[1];
            for (int i = 1; i <= d->constraint.word_list[0]; ++i)
                if (std::abs(fromWord(d->constraint.word_list[i]) - wanted) < std::abs(fromWord(best) - wanted))
                    best = d->constraint.word_list[i];
            value = best;
        }
        // The backend reports here whether it rounded the value or changed other options. It can
        // go unread, because options are looked up anew and Scan reads the resolution back.
        SANE_Int info = 0;
        return sane_control_option(sane, index, SANE_ACTION_SET_VALUE, &value, &info) == SANE_STATUS_GOOD;
    }
    bool SetText(const char* name, const QString& wanted) {
        const int index = OptionIndex(name);
        const SANE_Option_Descriptor* d = Descriptor(index);
        if (!Settable(index) || d->type != SANE_TYPE_STRING)
            return false;
        QByteArray value = wanted.toUtf8();
        // The backend may use all d->size bytes of the buffer, so a shorter text is padded with
        // zeros: "Gray" for an option of size 32 is passed as 32 bytes. A text longer than that
        // still gets its final zero.
        value.resize(std::max<qsizetype>(d->size, value.size() + 1), '\0');
        SANE_Int info = 0;
        return sane_control_option(sane, index, SANE_ACTION_SET_VALUE, value.data(), &info) == SANE_STATUS_GOOD;
    }
    // The first offered choice that the test accepts.
    bool SetChoice(const char* name, const std::function<bool(const QString&)>& accept) {
        // The device's own order decides between several matches. Only the first match is tried,
        // and its result is returned even if setting it fails.
        for (const QString& choice : Choices(name))
            if (accept(choice))
                return SetText(name, choice);
        return false;
    }
    bool SetBool(const char* name, bool on) {
        const int index = OptionIndex(name);
        const SANE_Option_Descriptor* d = Descriptor(index);
        if (!Settable(index) || d->type != SANE_TYPE_BOOL)
            return false;
        SANE_Bool value = on ? SANE_TRUE : SANE_FALSE;
        SANE_Int info = 0;
        return sane_control_option(sane, index, SANE_ACTION_SET_VALUE, &value, &info) == SANE_STATUS_GOOD;
    }
    // A length in the option's own unit (millimetres or pixels at the horizontal resolution).
    void SetLength(const char* name, double inches, double dpi) {
        // 2 inches become 600 for an option in pixels at 300 dpi, and 50.8 for one in millimetres.
        const SANE_Option_Descriptor* d = Descriptor(OptionIndex(name));
        if (d)
            SetNumber(name, d->unit == SANE_UNIT_PIXEL ? inches * dpi : inches * kMillimetresPerInch);
    }

    // Prefers the separate horizontal option over the common one, as Scan does when it sets them.
    // 0 means that the device tells neither, and callers treat it as unknown.
    double XResolution() const {
        if (auto x = Number(SANE_NAME_SCAN_X_RESOLUTION))
            return *x;
        return Number(SANE_NAME_SCAN_RESOLUTION).value_or(0);
    }
    double YResolution() const {
        if (auto y = Number(SANE_NAME_SCAN_Y_RESOLUTION))
            return *y;
        return XResolution();
    }
};

TScanDevice::TScanDevice(const QString& name, std::unique_ptr<Handle> handle)
    : name_(name), handle_(std::move(handle)) {}

TScanDevice::~TScanDevice() = default;

// A failed search gives an empty list, but a library that does not start throws.
QList<TScanDeviceInfo> TScanDevice::Devices() {
    SaneLibrary::Ensure();
    const SANE_Device** list = nullptr;
    QList<TScanDeviceInfo> devices;
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return devices;
    // The list ends with a null pointer and belongs to SANE, which may reuse it on the next
    // search; the texts are therefore copied.
    for (int i = 0; list[i]; ++i)
        devices << TScanDeviceInfo{QString::fromUtf8(list[i]->name), QString::fromUtf8(list[i]->vendor),
                                   QString::fromUtf8(list[i]->model)};
    return devices;
}

std::unique_ptr<TScanDevice> TScanDevice::Open(const QString& name) {
    SaneLibrary::Ensure();
    auto handle = std::make_unique<Handle>();
    const SANE_Status status = sane_open(name.toUtf8().constData(), &handle->sane);
    if (status != SANE_STATUS_GOOD) {
        // Without this the throw below would run ~Handle on whatever the failed call left there.
        handle->sane = nullptr;
        throw EScannerError(QStringLiteral("Scanner device named ") + name + QStringLiteral(" could not be opened: ") +
                            StatusText(status));
    }
    return std::unique_ptr<TScanDevice>(new TScanDevice(name, std::move(handle)));
}

TScanCapabilities TScanDevice::Capabilities() const {
    TScanCapabilities caps;
    // The same choice of option as in Scan, so that the resolutions listed are those of the option
    // that will be set.
    const char* resolutionName = handle_->OptionIndex(SANE_NAME_SCAN_X_RESOLUTION) >= 0 ? SANE_NAME_SCAN_X_RESOLUTION
                                                                                         : SANE_NAME_SCAN_RESOLUTION;
    if (const SANE_Option_Descriptor* d = handle_->Descriptor(handle_->OptionIndex(resolutionName))) {
        // Brings a word to a plain number by the option's type, as Handle::Number does for a
        // current value.
        auto value = [d](SANE_Word w) { return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w); };
        if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
            for (int i = 1; i <= d->constraint.word_list[0]; ++i)
                caps.resolutions << int(std::lround(value(d->constraint.word_list[i])));
        } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
            // A range may hold hundreds of values, so only the usual steps inside it are offered.
            caps.resolutions = ResolutionsWithin(value(d->constraint.range->min), value(d->constraint.range->max));
        }
    }
    for (const QString& source : handle_->Choices(SANE_NAME_SCAN_SOURCE)) {
        caps.hasFeeder = caps.hasFeeder || IsFeederSource(source);
        caps.hasDuplex = caps.hasDuplex || IsDuplexSource(source);
    }
    // Some devices offer duplex as a switch of its own and not as a source; Scan sets the same
    // switch.
    caps.hasDuplex = caps.hasDuplex || handle_->OptionIndex("duplex") >= 0;
    // The mode the device is set to now, not a list of those it could take.
    caps.pixelType = CurrentSettings().pixelType.value_or(TPixelType::Other);
    return caps;
}

// Reads the device's state in the form Scan takes. What the device does not tell stays unset, and
// Scan then leaves that option alone.
TScanSettings TScanDevice::CurrentSettings() const {
    TScanSettings settings;
    if (const double x = handle_->XResolution(); x > 0)
        settings.xResolution = x;
    if (const double y = handle_->YResolution(); y > 0)
        settings.yResolution = y;
    const QString mode = handle_->Text(SANE_NAME_SCAN_MODE);
    // A device without a depth option is taken as 8 bits per sample.
    const int depth = int(handle_->Number(SANE_NAME_BIT_DEPTH).value_or(8));
    // Tested before the colour words, because a mode such as "Color Halftone" holds both and is
    // monochrome here. Scan leaves such modes out when it looks for colour.
    if (ContainsAny(mode, {"Lineart", "Halftone", "Binary"}))
        settings.pixelType = TPixelType::Monochrome;
    else if (ContainsAny(mode, {"Gray", "Grey"}))
        settings.pixelType = depth == 16 ? TPixelType::Grey16 : TPixelType::Grey8;
    else if (ContainsAny(mode, {"Color", "Colour"}))
        settings.pixelType = depth == 16 ? TPixelType::FullColour16 : TPixelType::FullColour;
    else
        settings.pixelType = TPixelType::Other;
    const QString source = handle_->Text(SANE_NAME_SCAN_SOURCE);
    settings.feeder = IsFeederSource(source);
    settings.duplex = IsDuplexSource(source);
    settings.brightness = handle_->Number(SANE_NAME_BRIGHTNESS);
    settings.contrast = handle_->Number(SANE_NAME_CONTRAST);
    settings.threshold = handle_->Number(SANE_NAME_THRESHOLD);
    return settings;
}

namespace {

// One page's bytes as SANE delivers them, made a picture.
QImage PageImage(const SANE_Parameters& p, const QByteArray& bytes, double xDpi, double yDpi) {
    // SANE gives -1 lines when the height is not known beforehand; the height then follows from
    // the data: 250000 bytes at 2500 a line are 100 lines. The max keeps a line length of 0 from
    // dividing by zero.
    const int lines = p.lines > 0 ? p.lines : int(bytes.size() / std::max(1, p.bytes_per_line));
    const int width = p.pixels_per_line;
    const bool colour = p.format == SANE_FRAME_RGB;
    QImage image;
    if (p.depth == 1 && !colour) {
        image = QImage(width, lines, QImage::Format_Mono);
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});  // SANE's set bit is black
    } else if (p.depth == 16) {
        image = QImage(width, lines, colour ? QImage::Format_RGBX64 : QImage::Format_Grayscale16);
    } else {
        image = QImage(width, lines, colour ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    }
    // Copied line by line because QImage pads each line to a multiple of 4 bytes: 10 grey pixels
    // take 10 bytes from SANE but 12 in the picture.
    for (int y = 0; y < lines; ++y) {
        const char* source = bytes.constData() + qsizetype(y) * p.bytes_per_line;
        uchar* target = image.scanLine(y);
        // Qt's 64-bit format has four samples a pixel where SANE sends three, so each pixel is
        // spread out and the unused fourth is filled with ones. Both sides hold the samples in the
        // machine's byte order.
        if (p.depth == 16 && colour) {
            auto* in = reinterpret_cast<const quint16*>(source);
            auto* out = reinterpret_cast<quint16*>(target);
            for (int x = 0; x < width; ++x) {
                out[4 * x] = in[3 * x];
                out[4 * x + 1] = in[3 * x + 1];
                out[4 * x + 2] = in[3 * x + 2];
                out[4 * x + 3] = 0xffff;
            }
        } else {
            // The two line lengths can differ either way, by Qt's padding or the backend's, so the
            // shorter one limits the copy.
            std::memcpy(target, source, std::min<qsizetype>(p.bytes_per_line, image.bytesPerLine()));
        }
    }
    // QImage stores dots per metre: 300 dpi times 39.37 is 11811. An unknown resolution of 0
    // leaves Qt's own default.
    constexpr double kInchesPerMetre = 1000.0 / kMillimetresPerInch;
    if (xDpi > 0)
        image.setDotsPerMeterX(int(std::lround(xDpi * kInchesPerMetre)));
    if (yDpi > 0)
        image.setDotsPerMeterY(int(std::lround(yDpi * kInchesPerMetre)));
    return image;
}

}  // namespace

int TScanDevice::Scan(const TScanSettings& settings, const TScanSink& sink) {
    Handle& h = *handle_;
    auto note = [this](const QString& line) {
        if (log)
            log(line);
    };
    // The mode first: it decides which other options a device offers.
    if (settings.pixelType && *settings.pixelType != TPixelType::Other) {
        switch (*settings.pixelType) {
        case TPixelType::Monochrome:
            // A device without a line-art mode gets a grey mode at 1 bit a sample, which PageImage
            // turns into the same kind of picture.
            if (!h.SetChoice(SANE_NAME_SCAN_MODE, [](const QString& m) { return ContainsAny(m, {"Lineart", "Binary"}); })) {
                h.SetChoice(SANE_NAME_SCAN_MODE, [](const QString& m) { return ContainsAny(m, {"Gray", "Grey"}); });
                h.SetNumber(SANE_NAME_BIT_DEPTH, 1);
            }
            break;
        case TPixelType::Grey8:
        case TPixelType::Grey16:
            h.SetChoice(SANE_NAME_SCAN_MODE, [](const QString& m) { return ContainsAny(m, {"Gray", "Grey"}); });
            h.SetNumber(SANE_NAME_BIT_DEPTH, *settings.pixelType == TPixelType::Grey16 ? 16 : 8);
            break;
        default:
            h.SetChoice(SANE_NAME_SCAN_MODE, [](const QString& m) {
                return ContainsAny(m, {"Color", "Colour"}) && !ContainsAny(m, {"Lineart", "Halftone"});
            });
            h.SetNumber(SANE_NAME_BIT_DEPTH, *settings.pixelType == TPixelType::FullColour16 ? 16 : 8);
            break;
        }
    }
    if (settings.xResolution) {
        // With separate options the vertical one follows the horizontal unless given. With a
        // single option only xResolution counts.
        if (h.OptionIndex(SANE_NAME_SCAN_X_RESOLUTION) >= 0) {
            h.SetNumber(SANE_NAME_SCAN_X_RESOLUTION, *settings.xResolution);
            h.SetNumber(SANE_NAME_SCAN_Y_RESOLUTION, settings.yResolution.value_or(*settings.xResolution));
        } else {
            h.SetNumber(SANE_NAME_SCAN_RESOLUTION, *settings.xResolution);
        }
    }
    if (settings.feeder) {
        const bool duplex = settings.duplex;
        // Falls back to a one-sided feeder source when duplex is not wanted or no source offers
        // it.
        if (!(duplex && h.SetChoice(SANE_NAME_SCAN_SOURCE, [](const QString& s) { return IsDuplexSource(s); })))
            h.SetChoice(SANE_NAME_SCAN_SOURCE, [](const QString& s) { return IsFeederSource(s) && !IsDuplexSource(s); });
        // Set also when off, so that a duplex scan before this one does not carry over.
        h.SetBool("duplex", duplex);
    } else {
        // Takes the first source that is neither feeder nor duplex. settings.duplex has no effect
        // without the feeder.
        h.SetChoice(SANE_NAME_SCAN_SOURCE, [](const QString& s) { return !IsFeederSource(s) && !IsDuplexSource(s); });
    }
    if (settings.frameInches && settings.frameInches->isValid()) {
        // Read back after the resolution was set, since lengths in pixels depend on the value the
        // device really took.
        const double dpi = h.XResolution();
        h.SetLength(SANE_NAME_SCAN_TL_X, settings.frameInches->left(), dpi);
        h.SetLength(SANE_NAME_SCAN_TL_Y, settings.frameInches->top(), dpi);
        h.SetLength(SANE_NAME_SCAN_BR_X, settings.frameInches->right(), dpi);
        h.SetLength(SANE_NAME_SCAN_BR_Y, settings.frameInches->bottom(), dpi);
    }
    if (settings.brightness)
        h.SetNumber(SANE_NAME_BRIGHTNESS, *settings.brightness);
    if (settings.contrast)
        h.SetNumber(SANE_NAME_CONTRAST, *settings.contrast);
    if (settings.threshold)
        h.SetNumber(SANE_NAME_THRESHOLD, *settings.threshold);
    // Set on every scan, on or off, so that no earlier choice lingers. A device without these
    // options is left as it is.
    h.SetBool("swdeskew", settings.autoDeskew);
    h.SetBool("swderotate", settings.autoRotate);
    h.SetBool("swcrop", settings.autoBorder);
    // Asked of the device and not taken from settings.feeder, because the wanted source may not
    // exist. It decides below whether another page follows.
    const bool fromFeeder = IsFeederSource(h.Text(SANE_NAME_SCAN_SOURCE));
    // The device may have rounded the wanted values; these are the ones the pictures carry.
    const double xDpi = h.XResolution();
    const double yDpi = h.YResolution();
    note(QStringLiteral("Scanning from %1 (%2) at %3 x %4 dpi, mode %5")
             .arg(name_, h.Text(SANE_NAME_SCAN_SOURCE))
             .arg(xDpi)
             .arg(yDpi)
             .arg(h.Text(SANE_NAME_SCAN_MODE)));

    // SANE wants a cancel after the last page as well as after a failure. The destructor covers
    // every return and throw, also one from the sink, and runs only once the page loop is left, so
    // the feeder keeps going between pages.
    struct CancelAtEnd {
        SANE_Handle sane;
        ~CancelAtEnd() { sane_cancel(sane); }
    } cancelAtEnd{h.sane};
    int pages = 0;
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        // The threads that appear during sane_start are taken as this page's readers;
        // AwaitPageReaders waits for them below.
        const QSet<QString> before = ProcessThreads();
        SANE_Status status = sane_start(h.sane);
        const QSet<QString> readers = ProcessThreads() - before;
        // An empty feeder is the normal end of a stack, and gives 0 when there was no sheet at
        // all.
        if (status == SANE_STATUS_NO_DOCS) {
            note(QStringLiteral("No more documents after %1 page(s)").arg(pages));
            return pages;
        }
        if (status != SANE_STATUS_GOOD)
            throw EScannerError(QStringLiteral("The scan could not start: ") + StatusText(status));
        // Asked only after sane_start, because until then SANE gives mere estimates.
        SANE_Parameters params{};
        status = sane_get_parameters(h.sane, &params);
        if (status != SANE_STATUS_GOOD)
            throw EScannerError(QStringLiteral("The scan could not start: ") + StatusText(status));
        if (params.format != SANE_FRAME_GRAY && params.format != SANE_FRAME_RGB)
            throw EScannerError(QStringLiteral("The scanner delivers its colours in separate passes, which is not supported"));
        QByteArray bytes;
        // 3508 lines of 2480 bytes make 8699840 bytes. 0 stands for an unknown height: nothing is
        // reserved, no reader is awaited and progress stays at 0.
        const qsizetype expected = params.lines > 0 ? qsizetype(params.lines) * params.bytes_per_line : 0;
        if (expected > 0)
            bytes.reserve(expected);
        // An abort during a page lets the page run out and throws it away: cancelling a backend's
        // reader mid-page can leave a lock held (see AwaitPageReaders); a page read to its end has no
        // reader left to cancel.
        bool aborted = false;
        // Counts the discarded bytes too. After an abort `bytes` no longer grows, so only this
        // count tells when the page is complete.
        qsizetype received = 0;
        bool readersEnded = false;
        for (;;) {
            // Must come before the read that reports the end of the page, as the backend may
            // cancel its reader in that call. Done once a page.
            if (!readersEnded && expected > 0 && received >= expected) {
                AwaitPageReaders(readers);
                readersEnded = true;
            }
            SANE_Int length = 0;
            status = sane_read(h.sane, reinterpret_cast<SANE_Byte*>(chunk.data()), SANE_Int(chunk.size()), &length);
            // Every way a page ends passes here, the normal SANE_STATUS_EOF included; the checks
            // after the loop tell them apart.
            if (status != SANE_STATUS_GOOD)
                break;
            received += length;
            if (!aborted)
                bytes.append(chunk.data(), length);
            // The sink is still called after an abort, with the share standing still, but its
            // answer no longer matters.
            if (sink.progress && !sink.progress(expected > 0 ? double(bytes.size()) / double(expected) : 0.0) && !aborted)
                aborted = true;
        }
        // Comes before the status checks, so an aborted page that also fails returns the count and
        // does not throw. The page itself is not counted.
        if (aborted) {
            note(QStringLiteral("Scan aborted after %1 page(s)").arg(pages));
            return pages;
        }
        // A backend may notice the empty feeder only at the first read and not in sane_start; with
        // no data yet, this is the same normal end.
        if (status == SANE_STATUS_NO_DOCS && bytes.isEmpty()) {
            note(QStringLiteral("No more documents after %1 page(s)").arg(pages));
            return pages;
        }
        if (status == SANE_STATUS_CANCELLED) {
            note(QStringLiteral("Scan cancelled by the device after %1 page(s)").arg(pages));
            return pages;
        }
        if (status != SANE_STATUS_EOF)
            throw EScannerError(QStringLiteral("The scanner failed: ") + StatusText(status));
        // Counted before the sink sees it, so a page after which the sink says stop is included in
        // the result.
        ++pages;
        note(QStringLiteral("Page %1: %2 x %3 pixels").arg(pages).arg(params.pixels_per_line).arg(params.lines));
        if (sink.page && !sink.page(PageImage(params, bytes, xDpi, yDpi)))
            return pages;
        // Without a feeder the next start would scan the same sheet again. With one, the loop runs
        // until the feeder is empty or the sink stops it.
        if (!fromFeeder)
            return pages;
    }
}

}  // namespace scanner
