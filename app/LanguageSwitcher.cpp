/*
 * Chooses the program's language and switches it at run time. The free functions map a locale to a
 * language code and a code to its catalogues. SetLanguage loads those catalogues, swaps the
 * installed translators and then signals the change, so that texts can be built again.
 */
#include "app/LanguageSwitcher.h"

#include "model/DataStore.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

int LanguageForLocale(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Chinese:
        return LanguageChinese;
    case QLocale::Japanese:
        return LanguageJapanese;
    default:
        return LanguageEnglish;
    }
}

int ChooseStartLanguage(int storedLang, const QLocale &locale)
{
    // A stored code other than LanguageFromSystem is returned as it is, without a range check.
    return storedLang == LanguageFromSystem ? LanguageForLocale(locale) : storedLang;
}

QString TranslationFile(int lang)
{
    switch (lang) {
    case LanguageEnglish:
        return QStringLiteral(":/Language/QT_English.qm");
    case LanguageJapanese:
        return QStringLiteral(":/Language/QT_Japanese.qm");
    default:
        return QString();
    }
}

QString FrameworkTranslationName(int lang)
{
    switch (lang) {
    case LanguageChinese:
        return QStringLiteral("qt_zh_CN");
    case LanguageJapanese:
        return QStringLiteral("qt_ja");
    default:
        return QString();
    }
}

SetLanguage *SetLanguage::Instance()
{
    // Lives until the process ends, like the translator it holds.
    static SetLanguage *instance = new SetLanguage;
    return instance;
}

SetLanguage::SetLanguage() : m_translator(new QTranslator), m_frameworkTranslator(new QTranslator) {}

void SetLanguage::ChangeLanguage(int lang)
{
    // m_current starts at 0, so the first call with a real language code always passes this test.
    if (lang == m_current)
        return;
    // The same translator object is used for every language, so it is taken out before load
    // replaces its contents.
    QCoreApplication::removeTranslator(m_translator);
    const QString file = TranslationFile(lang);
    if (!file.isEmpty()) {
        // Returning here skips m_current and the signal, so the same language can be tried again
        // later.
        if (!m_translator->load(file))
            return;
        QCoreApplication::installTranslator(m_translator);
    }
    // The framework's texts follow the program's; a system without the framework's catalogues
    // simply keeps them English.
    QCoreApplication::removeTranslator(m_frameworkTranslator);
    const QString framework = FrameworkTranslationName(lang);
    if (!framework.isEmpty()
        && m_frameworkTranslator->load(framework, QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(m_frameworkTranslator);
    // Set before the signal, so that slots calling CurrentLanguage already get the new code.
    m_current = lang;
    emit LanguageChaned();
}
