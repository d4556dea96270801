// The sound-data file reader on arbitrary text, read as both kinds of file.
// The input is the plain document; it is scrambled first, as on disk, so that mutations work on
// the JSON rather than on the key stream.

#include "model/DataStore.h"
#include "model/SoundDataFile.h"

#include <QJsonDocument>

#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

#include <cstdlib>
#include <cstring>

// Qt 5.15's JSON parser loses the earlier value of a duplicated key when that value is a larger
// array or object (a leak inside QJsonDocument::fromJson, whatever the caller does). Qt has no
// frame pointers, so the fast unwinder cannot tell that leak from any other allocation of the
// framework. Instead the reader's calls of the parser come here: what the parser itself allocates
// is left out of the leak check, and everything else is checked with fast stacks.
QJsonDocument QJsonDocument::fromJson(const QByteArray &json, QJsonParseError *error)
{
    using Parse = QJsonDocument (*)(const QByteArray &, QJsonParseError *);
    static const Parse parse =
        reinterpret_cast<Parse>(dlsym(RTLD_NEXT, "_ZN13QJsonDocument8fromJsonERK10QByteArrayP15QJsonParseError"));
    if (!parse)
        std::abort();
    __lsan_disable();
    QJsonDocument doc = parse(json, error);
    __lsan_enable();
    return doc;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(SoundDataFile::MaxFileSize) + 1)
        return 0;
    const QByteArray fileBytes =
        SoundDataFile::Scramble(QByteArray(reinterpret_cast<const char *>(data), int(size)));

    for (bool single : {true, false}) {
        SoundDataFile file;
        if (file.LoadBytes(fileBytes, single)) {
            // An accepted load always leaves the device copies equal to what was read.
            if (std::memcmp(&DeviceBlock, &EditBlock, sizeof(GroupData)) != 0)
                std::abort();
            if (!single && std::memcmp(&DeviceSystem, &EditSystem, sizeof(SystemData)) != 0)
                std::abort();
        } else if (file.LastStatus() == SoundDataFile::FileStatus::Ok) {
            std::abort();
        }
    }
    return 0;
}
