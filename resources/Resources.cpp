#include "resources/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares its initialiser in the current namespace, so these stay global.
static void InitSkinResources()
{
    Q_INIT_RESOURCE(skin);
}

static void InitLanguageResources()
{
    Q_INIT_RESOURCE(language);
}

void InitResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    InitSkinResources();
    InitLanguageResources();
}
