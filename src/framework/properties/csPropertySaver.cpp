#include "framework/properties/csPropertySaver.h"

#include "framework/forms/ShellServices.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QMetaProperty>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

struct Ident {
    const char* name;
    int value;
};

// Stored forms write colours as BGR integers ($00BBGGRR) and name the standard ones.
const Ident kColors[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},   {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080}, {"clTeal", 0x808000},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},    {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},   {"clWhite", 0xFFFFFF},
    {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000},
};

struct CursorIdent {
    const char* name;
    int value;
    Qt::CursorShape shape;
};

const CursorIdent kCursors[] = {
    {"crDefault", 0, Qt::ArrowCursor},        {"crNone", -1, Qt::BlankCursor},
    {"crArrow", -2, Qt::ArrowCursor},         {"crCross", -3, Qt::CrossCursor},
    {"crIBeam", -4, Qt::IBeamCursor},         {"crSizeNESW", -6, Qt::SizeBDiagCursor},
    {"crSizeNS", -7, Qt::SizeVerCursor},      {"crSizeNWSE", -8, Qt::SizeFDiagCursor},
    {"crSizeWE", -9, Qt::SizeHorCursor},      {"crUpArrow", -10, Qt::UpArrowCursor},
    {"crHourGlass", -11, Qt::WaitCursor},     {"crDrag", -12, Qt::DragMoveCursor},
    {"crNoDrop", -13, Qt::ForbiddenCursor},   {"crHSplit", -14, Qt::SplitHCursor},
    {"crVSplit", -15, Qt::SplitVCursor},      {"crMultiDrag", -16, Qt::DragCopyCursor},
    {"crSQLWait", -17, Qt::WaitCursor},       {"crNo", -18, Qt::ForbiddenCursor},
    {"crAppStart", -19, Qt::BusyCursor},      {"crHelp", -20, Qt::WhatsThisCursor},
    {"crHandPoint", -21, Qt::PointingHandCursor}, {"crSizeAll", -22, Qt::SizeAllCursor},
};

int ColorToBgr(const QColor& color) {
    if (!color.isValid())
        return 0x1FFFFFFF;
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QColor BgrToColor(int value) {
    if (value == 0x1FFFFFFF || value == 0x20000000)
        return QColor();
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QString CursorToText(const QCursor& cursor) {
    for (const CursorIdent& ident : kCursors)
        if (ident.shape == cursor.shape())
            return QString::fromLatin1(ident.name);
    return QString::number(int(cursor.shape()));
}

bool TextToCursor(const QString& text, Qt::CursorShape& shape) {
    for (const CursorIdent& ident : kCursors)
        if (text.compare(QLatin1String(ident.name), Qt::CaseInsensitive) == 0) {
            shape = ident.shape;
            return true;
        }
    bool ok = false;
    int value = text.toInt(&ok);
    if (!ok)
        return false;
    for (const CursorIdent& ident : kCursors)
        if (ident.value == value) {
            shape = ident.shape;
            return true;
        }
    shape = Qt::CursorShape(value);
    return true;
}

// INI values are one line: every "\" doubled and "\n" after each line.
QString EscapeLines(const QStringList& lines) {
    QString text;
    for (QString line : lines) {
        line.replace(u'\\', QStringLiteral("\\\\"));
        text += line + QStringLiteral("\\n");
    }
    return text;
}

QStringList UnescapeLines(const QString& text) {
    QStringList lines;
    QString line;
    bool pending = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            QChar next = text[++i];
            if (next == u'\\') {
                line += u'\\';
                pending = true;
            } else if (next == u'n') {
                lines << line;
                line.clear();
                pending = false;
            }
            // any other escape is dropped
            continue;
        }
        line += c;
        pending = true;
    }
    if (pending)
        lines << line;
    return lines;
}

bool IsForm(const QObject* object) {
    auto* widget = qobject_cast<const QWidget*>(object);
    return widget && widget->isWindow();
}

[[noreturn]] void ConversionError(const QString& text, const char* kind) {
    throw EPropertySaverError(QStringLiteral("'%1' is not a valid %2 value").arg(text, QString::fromLatin1(kind)));
}

QString PropertyText(QObject* component, const QMetaProperty& property, bool iniStore) {
    const QVariant value = property.read(component);
    if (property.isEnumType())
        return property.isFlagType() ? QString() : QString::number(value.toInt());
    const QMetaType type = property.metaType();
    switch (type.id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::QChar:
        return QString(value.toChar());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
        return iniStore ? EscapeLines(value.toStringList()) : value.toStringList().join(QStringLiteral("\r\n"));
    case QMetaType::QColor:
        return ColorToIdentText(ColorToBgr(value.value<QColor>()));
    case QMetaType::QCursor:
        return CursorToText(value.value<QCursor>());
    default:
        break;
    }
    if (type.flags() & QMetaType::PointerToQObject) {
        auto* widget = qobject_cast<QWidget*>(value.value<QObject*>());
        return widget ? widget->objectName() : QString();
    }
    return {};
}

std::vector<QMetaProperty> PropertiesInNameOrder(const QObject* component) {
    std::vector<QMetaProperty> properties;
    const QMetaObject* meta = component->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (meta->property(i).isReadable())
            properties.push_back(meta->property(i));
    std::stable_sort(properties.begin(), properties.end(), [](const QMetaProperty& a, const QMetaProperty& b) {
        return QString::fromLatin1(a.name()).compare(QString::fromLatin1(b.name()), Qt::CaseInsensitive) < 0;
    });
    return properties;
}

// Qt's own inner objects ("qt_scrollarea_viewport", ...) are not components of the form.
bool IsNamedComponent(const QObject* object) {
    const QString name = object->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

}  // namespace

QString ColorToIdentText(int color) {
    for (const Ident& ident : kColors)
        if (ident.value == color)
            return QString::fromLatin1(ident.name);
    return QString::number(color);
}

bool IdentTextToColor(const QString& text, int& color) {
    for (const Ident& ident : kColors)
        if (text.compare(QLatin1String(ident.name), Qt::CaseInsensitive) == 0) {
            color = ident.value;
            return true;
        }
    bool ok = false;
    int value = text.toInt(&ok);
    if (ok)
        color = value;
    return ok;
}

// ==================================================================================================

TcsPropertySaver::TcsPropertySaver(QObject* owner) : QObject(owner) {
    appName_ = QFileInfo(RunningProgramPath()).completeBaseName();
    if (owner) {
        owner->installEventFilter(this);
        connect(owner, &QObject::destroyed, this, [this] { OwnerDestroying(); });
    }
}

TcsPropertySaver::~TcsPropertySaver() = default;

QString TcsPropertySaver::AppCompany() const {
    if (MasterProperties().Active && !MasterProperties().AppCompany.isEmpty())
        return MasterProperties().AppCompany;
    return appCompany_;
}

QString TcsPropertySaver::AppFamily() const {
    if (MasterProperties().Active && !MasterProperties().AppFamily.isEmpty())
        return MasterProperties().AppFamily;
    return appFamily_;
}

QString TcsPropertySaver::AppName() const {
    if (MasterProperties().Active && !MasterProperties().AppName.isEmpty())
        return MasterProperties().AppName;
    return appName_;
}

void TcsPropertySaver::SetAppName(const QString& name) {
    QString value = name;
    if (storage_ == stIniFile || MasterProperties().Active) {
        static const QString forbidden = QStringLiteral("\"*/:<>?\\|");
        for (QChar& c : value)
            if (forbidden.contains(c))
                c = u'_';
    }
    appName_ = value;
}

void TcsPropertySaver::SetStorage(TcsStorage storage) {
    if (storage == storage_)
        return;
    storage_ = storage;
    SetAppName(appName_);
}

void TcsPropertySaver::SetItems(const QStringList& items) {
    items_ = items;
    std::sort(items_.begin(), items_.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    lowerItems_.clear();
    for (const QString& item : items_)
        lowerItems_ << item.trimmed().toLower();
}

QString TcsPropertySaver::OwnIniFileName() const {
    const QString folder = useWinPath_ ? TRegistry::StoreFolder() : QFileInfo(RunningProgramPath()).absolutePath();
    return folder + u'/' + AppName() + QStringLiteral(".ini");
}

QString TcsPropertySaver::RegistryKeyPath() const {
    QString company = AppCompany(), family = AppFamily();
    if (company.isEmpty())
        company = QStringLiteral("Company Name");
    if (family.isEmpty())
        family = QStringLiteral("Product Family");
    return QStringLiteral("Software\\") + company + u'\\' + family + u'\\' + AppName();
}

void TcsPropertySaver::OpenRegistry() {
    CloseRegistry();
    const QString base = QFileInfo(RunningProgramPath()).completeBaseName();
    if (appName_.trimmed().isEmpty())
        appName_ = base;
    else if (appName_ == u"General" && base.compare(u"Referral", Qt::CaseInsensitive) != 0)
        appName_ = base;
    if (appFamily_.isEmpty())
        appFamily_ = QStringLiteral("Product Family");
    if (appCompany_.isEmpty())
        appCompany_ = QStringLiteral("Company Name");
    if (MasterProperties().Active) {
        ini_ = MasterProperties().IniFile(saverType_);
    } else if (storage_ == stIniFile) {
        ini_ = std::make_unique<TIniFile>(OwnIniFileName());
    } else {
        registry_ = std::make_unique<TRegistry>(rootKey_ == THKEY_LOCAL_MACHINE ? TRegistryRoot::HKEY_LOCAL_MACHINE
                                                                                 : TRegistryRoot::HKEY_CURRENT_USER);
        registryBase_ = RegistryKeyPath();
        if (!registry_->OpenKey(u'\\' + registryBase_, true)) {
            registry_.reset();
            throw EPropertySaverError(QStringLiteral("Unable to open registry key \"%1\"").arg(registryBase_));
        }
    }
}

void TcsPropertySaver::CloseRegistry() {
    ini_.reset();
    registry_.reset();
}

void TcsPropertySaver::ReadProperty(const QString& section, const QString& name, QString& value,
                                    const QString& defaultValue) {
    value = defaultValue;
    try {
        if (ini_) {
            value = ini_->ReadString(section, name, defaultValue);
        } else if (registry_) {
            if (registry_->OpenKey(u'\\' + registryBase_ + u'\\' + section, false) && registry_->ValueExists(name))
                value = registry_->ReadString(name);
        }
    } catch (...) {
        value = defaultValue;
    }
}

void TcsPropertySaver::WriteProperty(const QString& section, const QString& name, const QString& value) {
    if (ini_) {
        ini_->WriteString(section, name, value);
    } else if (registry_) {
        const QString key = u'\\' + registryBase_ + u'\\' + section;
        if (!registry_->OpenKey(key, true))
            throw EPropertySaverError(QStringLiteral("Unable to open registry key \"%1\"").arg(key));
        registry_->WriteString(name, value);
    }
}

QString TcsPropertySaver::OwnerSection() const {
    return parent() ? parent()->objectName() : QString();
}

bool TcsPropertySaver::Listed(QObject* component, const QString& propertyName, QString& section) const {
    const QString property = propertyName.toLower();
    const bool isOwner = component == parent();
    const QString className = QString::fromLatin1(component->metaObject()->className());
    const QString componentName = component->objectName();
    if (lowerItems_.contains(property) || lowerItems_.contains(componentName.toLower() + u'.' + property)) {
        section = isOwner ? OwnerSection() : OwnerSection() + u'\\' + componentName;
        return true;
    }
    if (lowerItems_.contains(className.toLower() + u'.' + property) ||
        (IsForm(component) && lowerItems_.contains(QStringLiteral("tform.") + property))) {
        section = isOwner ? className : OwnerSection() + u'\\' + className;
        return true;
    }
    return false;
}

void TcsPropertySaver::Load() {
    QObject* owner = parent();
    OpenRegistry();
    try {
        if (owner)
            RestoreComponent(owner);
    } catch (...) {
        FSkipHeightWidth = false;
        CloseRegistry();
        throw;
    }
    FSkipHeightWidth = false;
    CloseRegistry();
    if (OnLoaded)
        OnLoaded(this);
}

void TcsPropertySaver::RestoreComponent(QObject* component) {
    for (QObject* child : component->children())
        if (child != this)
            RestoreComponent(child);
    if (component != parent() && !IsNamedComponent(component))
        return;
    bool skipApply = false;
    if (visibleOnly_) {
        auto* widget = qobject_cast<QWidget*>(component);
        if (widget && !widget->isWindow() && !widget->inherits("TtvnNoticeMemo") &&
            (widget->isHidden() || !widget->isEnabled()))
            skipApply = true;
    }
    for (const QMetaProperty& property : PropertiesInNameOrder(component)) {
        const QString name = QString::fromLatin1(property.name());
        QString section;
        if (!Listed(component, name, section))
            continue;
        if (FSkipHeightWidth && (name.compare(u"Height", Qt::CaseInsensitive) == 0 ||
                                 name.compare(u"Width", Qt::CaseInsensitive) == 0))
            continue;
        if (!skipApply && property.isWritable()) {
            const QString current = PropertyText(component, property, ini_ != nullptr);
            QString text;
            ReadProperty(section, name, text, current);
            ApplyText(component, property, text);
        }
        if (autoExec_)
            FireHandlers(component);
    }
    if (auto* notified = dynamic_cast<IPropertiesLoaded*>(component))
        notified->PropertiesLoaded();
}

void TcsPropertySaver::ApplyText(QObject* component, const QMetaProperty& property, const QString& text) {
    if (text.isEmpty())
        return;
    const QMetaType type = property.metaType();
    if (property.isEnumType()) {
        if (property.isFlagType())
            return;
        bool ok = false;
        int value = text.toInt(&ok);
        if (!ok)
            ConversionError(text, "integer");
        property.write(component, value);
        return;
    }
    switch (type.id()) {
    case QMetaType::Bool:
        if (text == u"TRUE")
            property.write(component, true);
        else if (text == u"FALSE")
            property.write(component, false);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        qlonglong value = text.toLongLong(&ok);
        if (!ok)
            ConversionError(text, "integer");
        QVariant variant(value);
        variant.convert(type);
        property.write(component, variant);
        return;
    }
    case QMetaType::QChar:
        property.write(component, QVariant::fromValue(text.front()));
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        bool ok = false;
        double value = text.toDouble(&ok);
        if (!ok)
            ConversionError(text, "floating point");
        QVariant variant(value);
        variant.convert(type);
        property.write(component, variant);
        return;
    }
    case QMetaType::QString:
        property.write(component, text);
        return;
    case QMetaType::QStringList: {
        QStringList lines;
        if (ini_) {
            lines = UnescapeLines(text);
        } else {
            lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        }
        property.write(component, lines);
        return;
    }
    case QMetaType::QColor: {
        int color = 0;
        if (!IdentTextToColor(text, color))
            ConversionError(text, "integer");
        property.write(component, BgrToColor(color));
        return;
    }
    case QMetaType::QCursor: {
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (!TextToCursor(text, shape))
            ConversionError(text, "integer");
        property.write(component, QCursor(shape));
        return;
    }
    default:
        break;
    }
    if (!(type.flags() & QMetaType::PointerToQObject) || !qobject_cast<QWidget*>(component))
        return;
    // A control reference: the control of that name on the form (the restored form itself, or the
    // form that owns the restored control).
    QObject* root = IsForm(component) ? component : parent();
    if (!root)
        return;
    QWidget* found = root->findChild<QWidget*>(text);
    const QMetaObject* wanted = type.metaObject();
    if (!found || (wanted && !found->metaObject()->inherits(wanted)))
        return;
    try {
        QObject* pointer = found;
        property.write(component, QVariant(type, &pointer));
    } catch (const std::exception& e) {
        if (!QString::fromUtf8(e.what()).contains(QLatin1String("Cannot focus a disabled")))
            throw;
    }
}

void TcsPropertySaver::FireHandlers(QObject* component) {
    auto fire = [component] {
        if (auto* action = qobject_cast<QAction*>(component)) {
            emit action->triggered(action->isChecked());
        } else if (qobject_cast<QToolButton*>(component) || qobject_cast<QCheckBox*>(component) ||
                   qobject_cast<QRadioButton*>(component)) {
            auto* button = static_cast<QAbstractButton*>(component);
            emit button->clicked(button->isChecked());
        }
    };
    try {
        fire();
        if (execTwice_)
            fire();
    } catch (...) {
    }
}

void TcsPropertySaver::Store() {
    QObject* owner = parent();
    OpenRegistry();
    try {
        if (OnStore)
            OnStore(this);
        if (owner)
            StoreComponent(owner);
    } catch (...) {
        CloseRegistry();
        throw;
    }
    CloseRegistry();
}

void TcsPropertySaver::StoreComponent(QObject* component) {
    if (component == parent() || IsNamedComponent(component)) {
        for (const QMetaProperty& property : PropertiesInNameOrder(component)) {
            const QString name = QString::fromLatin1(property.name());
            QString section;
            if (Listed(component, name, section))
                WriteProperty(section, name, PropertyText(component, property, ini_ != nullptr));
        }
    }
    for (QObject* child : component->children())
        if (child != this)
            StoreComponent(child);
}

void TcsPropertySaver::Loaded() {
    if ((autoLoad_ == alOnCreate || autoLoad_ == alOnLoaded) && !createdOnce_) {
        createdOnce_ = true;
        Load();
    }
}

void TcsPropertySaver::OwnerDestroying() {
    if (autoStore_ == asOnDestroy && !storedOnDestroy_) {
        storedOnDestroy_ = true;
        AutoStoreQuietly();
    }
}

void TcsPropertySaver::AutoStoreQuietly() {
    // Runs from the owner's events, where no caller could catch an error.
    try {
        Store();
    } catch (...) {
        ShellServices().HandleException(std::current_exception());
    }
}

bool TcsPropertySaver::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent())
        return false;
    if (event->type() == QEvent::Show && autoLoad_ == alOnShow && !shownOnce_) {
        shownOnce_ = true;
        // The form's own show handling runs first, then the values are restored.
        static_cast<QObject*>(watched)->event(event);
        try {
            Load();
        } catch (...) {
            ShellServices().HandleException(std::current_exception());
        }
        return true;
    }
    if (event->type() == QEvent::Close && autoStore_ == asOnClose)
        AutoStoreQuietly();
    return false;
}
