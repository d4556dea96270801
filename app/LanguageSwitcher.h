#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

class QTranslator;

// Chinese locales give 2, Japanese 3, everything else 1.
int LanguageForLocale(const QLocale &locale);

// The start-up choice: the stored language, or the locale's when it is 0 (or missing).
int ChooseStartLanguage(int storedLang, const QLocale &locale);

// The translation file of a language, or an empty text for Chinese and unknown codes.
QString TranslationFile(int lang);

// The framework's own catalogue for a language (file dialogs, standard buttons), or an empty text
// for English and unknown codes: the framework's texts are English already.
QString FrameworkTranslationName(int lang);

// Owns the program's translator and the framework's. Chinese is the source language and needs none.
class SetLanguage : public QObject {
    Q_OBJECT

public:
    static SetLanguage *Instance();

    // Applies a language; the same language again does nothing. A translation file that
    // cannot be loaded leaves the translator removed and the language unchanged.
    void ChangeLanguage(int lang);
    int CurrentLanguage() const { return m_current; }

signals:
    void LanguageChaned();

private:
    SetLanguage();

    QTranslator *m_translator = nullptr;
    QTranslator *m_frameworkTranslator = nullptr;
    int m_current = 0;
};
