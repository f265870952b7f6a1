#pragma once

#include <QString>
#include <optional>

class TOvoPrevod;

// What the engine asks of the translators' window. The window registers
// itself with install(); without one, write mode only records texts.
class TranslationManager
{
public:
    struct TextAnswer
    {
        QString text; // empty: keep the source text
        bool abort = false;
        bool onlyCreate = false;
    };
    struct Settings
    {
        bool translation = false;
        bool writeMode = false;
        QString language;
        QString languageText;
    };

    virtual ~TranslationManager() = default;
    // The single-text editor on the key of the engine's current form.
    virtual TextAnswer translateText(TOvoPrevod &engine, const QString &key) = 0;
    // The list of texts of the engine's current form.
    virtual void showFormList(TOvoPrevod &engine) = 0;
    // Nothing when the user cancelled.
    virtual std::optional<Settings> editSettings(TOvoPrevod &engine) = 0;

    static TranslationManager *installed();
    static void install(TranslationManager *manager);
};
