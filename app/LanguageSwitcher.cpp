#include "app/LanguageSwitcher.h"

#include <QCoreApplication>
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

SetLanguage *SetLanguage::Instance()
{
    // Lives until the process ends, like the translator it holds.
    static SetLanguage *instance = new SetLanguage;
    return instance;
}

SetLanguage::SetLanguage() : m_translator(new QTranslator) {}

void SetLanguage::ChangeLanguage(int lang)
{
    if (lang == m_current)
        return;
    QCoreApplication::removeTranslator(m_translator);
    const QString file = TranslationFile(lang);
    if (!file.isEmpty()) {
        if (!m_translator->load(file))
            return;
        QCoreApplication::installTranslator(m_translator);
    }
    m_current = lang;
    emit LanguageChaned();
}
