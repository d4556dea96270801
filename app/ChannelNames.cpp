/*
 * Turns speaker type and input numbers into display names in the current language. The source
 * texts sit in constant tables, marked for translation but not translated there. The two builders
 * look them up through Tr and write the results into the shared name arrays, so a later language
 * change shows only after they run again.
 */
#include "app/ChannelNames.h"

#include "model/DataStore.h"

#include <QCoreApplication>

namespace {

// Must equal the context given to each QT_TRANSLATE_NOOP below. The macro only marks a text for
// extraction; the lookup in Tr uses this string.
const char *const kContext = "Zelvan";

// The position is the speaker type number, so entries must not be sorted or inserted in the
// middle. Type 0 is "空" and type 24 is "超低频"; the rear mid-range types 25 and 26 stand apart from
// the other rear ones for this reason.
const char *const kSpeakerTypes[SpeakerTypeCount] = {
    QT_TRANSLATE_NOOP("Zelvan", "空"),
    QT_TRANSLATE_NOOP("Zelvan", "前左高频"),
    QT_TRANSLATE_NOOP("Zelvan", "前左中频"),
    QT_TRANSLATE_NOOP("Zelvan", "前左低频"),
    QT_TRANSLATE_NOOP("Zelvan", "前左中高"),
    QT_TRANSLATE_NOOP("Zelvan", "前左中低"),
    QT_TRANSLATE_NOOP("Zelvan", "前左全频"),
    QT_TRANSLATE_NOOP("Zelvan", "前右高频"),
    QT_TRANSLATE_NOOP("Zelvan", "前右中频"),
    QT_TRANSLATE_NOOP("Zelvan", "前右低频"),
    QT_TRANSLATE_NOOP("Zelvan", "前右中高"),
    QT_TRANSLATE_NOOP("Zelvan", "前右中低"),
    QT_TRANSLATE_NOOP("Zelvan", "前右全频"),
    QT_TRANSLATE_NOOP("Zelvan", "后左高频"),
    QT_TRANSLATE_NOOP("Zelvan", "后左低频"),
    QT_TRANSLATE_NOOP("Zelvan", "后左全频"),
    QT_TRANSLATE_NOOP("Zelvan", "后右高频"),
    QT_TRANSLATE_NOOP("Zelvan", "后右低频"),
    QT_TRANSLATE_NOOP("Zelvan", "后右全频"),
    QT_TRANSLATE_NOOP("Zelvan", "前中置高频"),
    QT_TRANSLATE_NOOP("Zelvan", "前中置中频"),
    QT_TRANSLATE_NOOP("Zelvan", "后中置高频"),
    QT_TRANSLATE_NOOP("Zelvan", "左超低频"),
    QT_TRANSLATE_NOOP("Zelvan", "右超低频"),
    QT_TRANSLATE_NOOP("Zelvan", "超低频"),
    QT_TRANSLATE_NOOP("Zelvan", "后左中频"),
    QT_TRANSLATE_NOOP("Zelvan", "后右中频"),
    QT_TRANSLATE_NOOP("Zelvan", "左环绕"),
    QT_TRANSLATE_NOOP("Zelvan", "右环绕"),
    QT_TRANSLATE_NOOP("Zelvan", "后中置中频"),
    QT_TRANSLATE_NOOP("Zelvan", "后左中低"),
    QT_TRANSLATE_NOOP("Zelvan", "后右中低"),
};

// Inputs 0..2 and 15..16 carry a name of their own; 3..14 are the numbered high-level inputs.
const char *const kOptical = QT_TRANSLATE_NOOP("Zelvan", "光纤");
const char *const kCoaxial = QT_TRANSLATE_NOOP("Zelvan", "同轴");
const char *const kBluetooth = QT_TRANSLATE_NOOP("Zelvan", "蓝牙");
const char *const kHighLevel = QT_TRANSLATE_NOOP("Zelvan", "高电平");
const char *const kAuxLeft = QT_TRANSLATE_NOOP("Zelvan", "低电平左");
const char *const kAuxRight = QT_TRANSLATE_NOOP("Zelvan", "低电平右");

QString Tr(const char *source)
{
    // Returns the source text itself when no translation is installed, which is how Chinese works
    // without a file.
    return QCoreApplication::translate(kContext, source);
}

} // namespace

// Gives the untranslated text, so the result does not depend on the current language.
const char *SpeakerTypeSourceText(int type)
{
    if (type < 0 || type >= SpeakerTypeCount)
        return nullptr;
    return kSpeakerTypes[type];
}

void BuildSpeakerTypeNames()
{
    for (int i = 0; i < SpeakerTypeCount; ++i)
        SpeakerTypeNames[i] = Tr(kSpeakerTypes[i]);
}

void BuildInputChannelNames()
{
    // One slot for each input; a null slot marks a numbered high-level input.
    const char *const named[InputChannelCount] = {kOptical, kCoaxial, kBluetooth, nullptr, nullptr, nullptr,
                                                   nullptr,  nullptr,  nullptr,    nullptr, nullptr, nullptr,
                                                   nullptr,  nullptr,  nullptr,    kAuxLeft, kAuxRight};
    for (int i = 0; i < InputChannelCount; ++i) {
        if (named[i]) {
            InputChannelNames[i] = Tr(named[i]);
            InputChannelShortNames[i] = InputChannelNames[i];
        } else {
            // Inputs 3 to 14 become numbers 1 to 12: input 3 gives "H1" and input 14 gives "H12".
            // Changing where the high-level inputs start means changing this offset too.
            const QString n = QString::number(i - 2);
            InputChannelNames[i] = Tr(kHighLevel) + n;
            InputChannelShortNames[i] = QStringLiteral("H") + n;
        }
    }
}
