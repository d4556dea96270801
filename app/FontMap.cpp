/*
 * Gives Qt replacements for Windows font names, limited to families installed on the running
 * system. A fixed table groups the Windows names with ordered candidates; the lookup filters one
 * group's candidates by what is installed, and the installer registers the result for each name in
 * the table.
 */
#include "app/FontMap.h"

#include <QFont>
#include <QFontDatabase>

namespace {

struct FontFamilyMap {
    QStringList windowsNames;
    QStringList candidates;
};

// Built on the first call and shared by both functions below. The order of candidates is the order
// of preference.
const QList<FontFamilyMap> &FamilyMaps()
{
    static const QList<FontFamilyMap> maps = {
        // Chinese UI fonts: any CJK sans will do, in this order.
        {{QStringLiteral("Microsoft YaHei"), QStringLiteral("微软雅黑"), QStringLiteral("SimSun"),
          QStringLiteral("宋体"), QStringLiteral("SimHei"), QStringLiteral("黑体"), QStringLiteral("NSimSun"),
          QStringLiteral("新宋体"), QStringLiteral("MS UI Gothic"), QStringLiteral("Meiryo")},
         {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("Source Han Sans SC"), QStringLiteral("Droid Sans Fallback"),
          QStringLiteral("AR PL UMing CN")}},
        // Latin UI fonts: a metric-compatible sans first, then a CJK one for mixed texts.
        {{QStringLiteral("Arial"), QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("Segoe UI")},
         {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
          QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Droid Sans Fallback")}},
    };
    return maps;
}

} // namespace

QStringList FontSubstitutesFor(const QString &windowsFamily)
{
    // The font database needs a running GUI application, so neither function may be called before
    // that exists.
    const QStringList present = QFontDatabase().families();
    for (const FontFamilyMap &map : FamilyMaps()) {
        if (!map.windowsNames.contains(windowsFamily, Qt::CaseInsensitive))
            continue;
        QStringList chosen;
        for (const QString &candidate : map.candidates) {
            // Keeps the candidate order, not the system's. With only DejaVu Sans and WenQuanYi
            // Micro Hei installed, "Arial" gives both in that order, while "SimSun" gives just
            // WenQuanYi Micro Hei.
            if (present.contains(candidate, Qt::CaseInsensitive))
                chosen << candidate;
        }
        // Empty when none of the candidates is installed, so an empty result does not prove that
        // the name is unmapped.
        return chosen;
    }
    return {};
}

void InstallFontSubstitutes()
{
    for (const FontFamilyMap &map : FamilyMaps()) {
        for (const QString &name : map.windowsNames) {
            const QStringList chosen = FontSubstitutesFor(name);
            // With nothing to offer, the name is left to Qt's own fallback.
            if (!chosen.isEmpty())
                QFont::insertSubstitutions(name, chosen);
        }
    }
}
