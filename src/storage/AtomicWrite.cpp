#include "AtomicWrite.h"

#include "AtomicFileCopy.h"

#include <QFileInfo>

#include <utility>

namespace redadoro {
namespace {
mode_t modeOf(QFileDevice::Permissions permissions)
{
    // Qt gives the owner's bits twice, as "owner" and as "user" (this process's user) bits.
    constexpr std::pair<QFileDevice::Permission, mode_t> kBits[] = {
        {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200}, {QFileDevice::ExeOwner, 0100},
        {QFileDevice::ReadUser, 0400},  {QFileDevice::WriteUser, 0200},  {QFileDevice::ExeUser, 0100},
        {QFileDevice::ReadGroup, 040},  {QFileDevice::WriteGroup, 020},  {QFileDevice::ExeGroup, 010},
        {QFileDevice::ReadOther, 04},   {QFileDevice::WriteOther, 02},   {QFileDevice::ExeOther, 01},
    };
    mode_t mode = 0;
    for (const auto& [permission, bit] : kBits) {
        if (permissions.testFlag(permission))
            mode |= bit;
    }
    return mode;
}
} // namespace

bool writeAtomically(const QString& path, const QByteArray& bytes, QString* errorDescription,
                     std::optional<QFileDevice::Permissions> permissions)
{
    // A symbolic link stays: the file it points to is the one replaced.
    const QString target = fileops::linkTarget(path);
    // The file has no name until its data is on disk, and a temporary name of ours only for the
    // moment of the rename; a failure removes it.
    fileops::ReplacementFile file(QFileInfo(target).isSymLink() ? path : target,
                                  permissions ? std::optional<mode_t>(modeOf(*permissions)) : std::nullopt);
    return file.open(errorDescription) &&
           file.write(bytes.constData(), size_t(bytes.size()), errorDescription) &&
           file.commit(errorDescription);
}
} // namespace redadoro
