#pragma once

#include <QString>

#include <cstdint>

namespace test_support {

/// While it lives, the program cannot read the file, as a user meets it: on
/// Unix the file's mode forbids it (and a test run as root asks the file
/// system as an ordinary user meanwhile, since root reads every file); on
/// Windows another program holds the file open without sharing it.
class UnreadableFile
{
public:
    explicit UnreadableFile(const QString &path);
    ~UnreadableFile();

    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

private:
    QString m_path;
    std::intptr_t m_undo; // the previous file system user, or the holding handle
};

} // namespace test_support
