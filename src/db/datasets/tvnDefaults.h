#pragma once
// Application-wide overrides of a few component behaviours: how the self-writing data sets and the
// SQL writers generate new keys, how the base forms show hints, and which match choices the search
// dialog offers. The settings live in the one TtvnAppDefaults of the process; a TtvnDefaults on the
// main form writes them when the form is made, and consumers ask the routines at the end of this
// file, which give the component's own setting while the defaults are inactive or defer to it.
#include "db/DbExport.h"
#include "db/datasets/tvnClientDS.h"
#include "db/datasets/tvnHintTypes.h"
#include "platform/data/Set.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <stdexcept>

// What to use instead of a data set's own generator type.
enum TtvnGeneratorSetting : uint8_t {
    gsUseDatasetProperty,
    gsNoGenerator,
    gsPositiveGenerator,
    gsNegativeGenerator,
    gsRandomGenerator,
};

enum TtvnHintTypeSetting : uint8_t { htsUseFormSetting, htsDefault, htsStandard, htsBalloon };

enum TtvnHintImageSetting : uint8_t { hisUseFormSetting, hisNone, hisTVN, hisHelp, hisZoom };

enum TtvnMatchTypeSetting : uint8_t { mtsAllowFieldMatchSetting, mtsAllowDefaultMatchSetting };
using TtvnMatchTypeSettings = TSet<TtvnMatchTypeSetting>;

// Assigning a settings object from one of another kind: "Cannot assign a X to a Y.".
class OSTRIVO_DB_EXPORT EAssignError : public std::runtime_error {
public:
    explicit EAssignError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Settings objects that copy themselves from another of their kind.
class OSTRIVO_DB_EXPORT TtvnPersistentSettings {
public:
    virtual ~TtvnPersistentSettings() = default;
    virtual QString ClassName() const = 0;
    // Copies the values of a settings object of the same kind; raises EAssignError for any other.
    virtual void Assign(const TtvnPersistentSettings& source) = 0;

protected:
    [[noreturn]] void AssignError(const TtvnPersistentSettings& source) const;
};

class OSTRIVO_DB_EXPORT TtvnGeneratorSettings : public TtvnPersistentSettings {
public:
    // Each replaces the generator type of the same name.
    TtvnGeneratorSetting NoGenerator = gsNoGenerator;
    TtvnGeneratorSetting PositiveGenerator = gsPositiveGenerator;
    TtvnGeneratorSetting NegativeGenerator = gsNegativeGenerator;
    TtvnGeneratorSetting RandomGenerator = gsRandomGenerator;

    QString ClassName() const override { return QStringLiteral("TtvnGeneratorSettings"); }
    void Assign(const TtvnPersistentSettings& source) override;
};

class OSTRIVO_DB_EXPORT TtvnHintSettings : public TtvnPersistentSettings {
public:
    TtvnHintTypeSetting HintTypeSetting = htsUseFormSetting;
    TtvnHintImageSetting HintImageSetting = hisUseFormSetting;
    int Delay = 500;       // milliseconds
    int HideAfter = 1500;  // milliseconds

    QString ClassName() const override { return QStringLiteral("TtvnHintSettings"); }
    void Assign(const TtvnPersistentSettings& source) override;
};

// The one set of application defaults; inactive with the defaults above until a TtvnDefaults turns
// it on.
class OSTRIVO_DB_EXPORT TtvnAppDefaults {
public:
    TtvnAppDefaults(const TtvnAppDefaults&) = delete;
    TtvnAppDefaults& operator=(const TtvnAppDefaults&) = delete;

    bool Active = false;
    TtvnGeneratorSettings GeneratorSettings;
    TtvnHintSettings HintSettings;
    TtvnMatchTypeSettings MatchTypeSettings{mtsAllowFieldMatchSetting};

private:
    TtvnAppDefaults() = default;
    friend TtvnAppDefaults& AppDefaults();
};

// The process's application defaults.
OSTRIVO_DB_EXPORT TtvnAppDefaults& AppDefaults();

// The component a form carries to set the application defaults. Every property reads and writes the
// one TtvnAppDefaults, so the form made last wins.
class OSTRIVO_DB_EXPORT TtvnDefaults : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
public:
    explicit TtvnDefaults(QObject* owner = nullptr) : QObject(owner) {}

    bool Active() const { return AppDefaults().Active; }
    void SetActive(bool active) { AppDefaults().Active = active; }
    TtvnGeneratorSettings& GeneratorSettings() { return AppDefaults().GeneratorSettings; }
    void SetGeneratorSettings(const TtvnPersistentSettings& settings) { AppDefaults().GeneratorSettings.Assign(settings); }
    TtvnHintSettings& HintSettings() { return AppDefaults().HintSettings; }
    void SetHintSettings(const TtvnPersistentSettings& settings) { AppDefaults().HintSettings.Assign(settings); }
    TtvnMatchTypeSettings MatchTypeSettings() const { return AppDefaults().MatchTypeSettings; }
    void SetMatchTypeSettings(TtvnMatchTypeSettings settings) { AppDefaults().MatchTypeSettings = settings; }
};

// --- what consumers ask

// The generator type a table or writer configured with `type` uses: the matching generator setting
// when the defaults are active and it does not defer to the data set, otherwise `type` itself.
OSTRIVO_DB_EXPORT TtvnGeneratorType EffectiveGeneratorType(TtvnGeneratorType type);
// The overriding hint type or image when the defaults are active and set one, else the form's own.
OSTRIVO_DB_EXPORT TtvnHintType HintTypeOrDefault(TtvnHintType defaultType);
OSTRIVO_DB_EXPORT TtvnHintImage HintImageOrDefault(TtvnHintImage defaultImage);
// Delay and hide-after are overridden together with the hint image setting only.
OSTRIVO_DB_EXPORT int HintDelayOrDefault(int defaultDelay);
OSTRIVO_DB_EXPORT int HintHideAfterOrDefault(int defaultHideAfter);
// The match choices the search dialog offers when it follows the application defaults.
OSTRIVO_DB_EXPORT TtvnMatchTypeSettings MatchTypeSettings();
