#pragma once

// Sound-data files: a single group (.vexi) or the complete data set (.vexo) as a compact JSON
// document with three information objects, scrambled byte by byte on disk.
//
// A load is all or nothing: the document is parsed and checked into scratch copies, and only a
// fully accepted file is committed to the store (under the store lock) and to the information
// records. Bytes for which the file holds no element keep their value in the store.
// A save goes through QSaveFile, so a failed write leaves the previous file as it was.
//
// The output tags carry the lock mark and password; nothing here logs any file content.

#include "model/SoundRecords.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <memory>

class SoundDataFile
{
public:
    // The nine texts of the maker and client objects, in key order.
    static constexpr int CompanyFieldCount = 9;
    struct CompanyInfo {
        QString fields[CompanyFieldCount];
        bool operator==(const CompanyInfo &other) const;
    };
    static const char *const CompanyKeys[CompanyFieldCount];

    // The data-information object; every field is carried from the last file read.
    struct DataInfoRecord {
        QString androidVersion;
        QString carBrand;
        QString carType;
        QString effBriefing;
        QString encryptionBool;
        int encryptionByte = 0;
        QString groupName;
        int groupNum = 0;
        int headData = 0;
        QString iosVersion;
        QString jsonVersion;
        QString machineType;
        QString mcuVersion;
        QString pcVersion;
        QString uploadTime; // only ever the value of a file read; saves write the current time
        QString userInfo;
        QString userMailbox;
        QString userName;
        QString userTel;
        bool operator==(const DataInfoRecord &other) const;
    };

    // Why the last SaveFile or LoadFile call ended as it did. The head checks are listed in the
    // order in which they run.
    enum class FileStatus {
        Ok,
        OpenFailed,
        TooLarge,
        ReadFailed,
        WriteFailed,
        NotJson,
        NotAnObject,
        NoDataInfo,
        NoClient,
        WrongFileType,
        WrongMachineType,
        WrongClientBrand,
        NoMakerInfo,
        TextTooLong,
        NoGroupName,
        NoChannelData,
        NoSystem,
        NoGroups,
    };

    static constexpr int ScrambleBlockSize = 32768;
    static constexpr int FileGroupCount = 1 + StoredGroupCount; // current sound + presets 1..6
    // A complete file is about 150 KB; anything far larger is not a sound-data file.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
    // The longest text of an information object a file may hold, in UTF-16 units; a file with a
    // longer one is refused. The texts are carried into every later save, and this bound is what
    // keeps any save, complete ones too, inside MaxFileSize. Real files hold a few dozen.
    static constexpr int MaxTextLength = 8192;

    SoundDataFile();
    ~SoundDataFile();
    SoundDataFile(const SoundDataFile &) = delete;
    SoundDataFile &operator=(const SoundDataFile &) = delete;

    bool SaveFile(const QString &path, bool single);
    bool LoadFile(const QString &path, bool single);

    // The same without the disk: the scrambled bytes of a file, and reading such bytes back.
    QByteArray FileBytes(bool single) const;
    bool LoadBytes(const QByteArray &fileBytes, bool single);

    FileStatus LastStatus() const { return m_status; }
    const CompanyInfo &makerInfo() const { return MakerInfo; }
    const CompanyInfo &clientInfo() const { return ClientInfo; }
    const DataInfoRecord &dataInfo() const { return DataInfo; }

    // Byte i XOR (i mod ScrambleBlockSize) mod 256; its own inverse.
    static QByteArray Scramble(const QByteArray &bytes);
    static QByteArray Scramble(QByteArray &&bytes); // in place

    // The documents a save would write, from the store as it is now.
    QJsonObject BuildSingleDoc() const;
    QJsonObject BuildCompleteDoc() const;

private:
    struct Pending;

    QJsonObject WriteMakerInfo() const;
    QJsonObject WriteClientInfo() const;
    QJsonObject WriteDataInfo() const;
    static QJsonObject WriteGroup(const GroupData &group);
    QJsonObject BuildDoc(bool single) const;

    FileStatus CheckFileHead(const QJsonObject &doc, const QString &expectedType, Pending &pending) const;
    static void ReadCompanyInfo(const QJsonObject &obj, CompanyInfo &info);
    static void ReadDataInfo(const QJsonObject &obj, DataInfoRecord &info);
    static FileStatus ReadGroupByIndex(const QJsonObject &obj, int g, Pending &pending);
    FileStatus ReadSingleDoc(const QJsonObject &doc, Pending &pending) const;
    FileStatus ReadCompleteDoc(const QJsonObject &doc, Pending &pending) const;
    bool ReadWrittenForm(const QByteArray &text, bool single, Pending &pending, FileStatus &status) const;
    void Commit(const Pending &pending, bool single);
    bool Fail(FileStatus status);

    CompanyInfo MakerInfo;
    CompanyInfo ClientInfo;
    DataInfoRecord DataInfo;
    FileStatus m_status = FileStatus::Ok;
};
