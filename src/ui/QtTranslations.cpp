/*
 * Keeps at most one Qt translator installed, matching the locale derived from the language file. A
 * change of locale removes the old translator before the new one is looked for, so a failed load
 * leaves Qt's built-in English.
 */
#include "ui/QtTranslations.h"

#include "app/LanguageFileLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace quillory {

QtTranslations::~QtTranslations()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

void QtTranslations::Follow(const LanguageTable& language)
{
    std::string locale = LanguageFileLocale(language.languageFilePath);
    if (locale == m_locale)
        return;
    // Stored before loading, so a locale without a translation is not searched for again on the
    // next call.
    m_locale = locale;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (locale.empty())
        return;
    auto translator = std::make_unique<QTranslator>();
    // "zh_TW" tries qtbase_zh_TW, then qtbase_zh; "pt" the locale's own country first (qtbase_pt_BR).
    if (translator->load(
            QLocale(QString::fromStdString(locale)), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator.get()))
        m_translator = std::move(translator);
}

}  // namespace quillory
