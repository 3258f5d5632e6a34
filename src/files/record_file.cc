#include "files/record_file.h"

#include <array>
#include <cstring>

#include "files/failure.h"
#include "files/file_names.h"

namespace quendix {

namespace {

// The files open now, in the order they were opened.
std::array<RecordFile*, 4> openFiles{};

RecordFile** freeSlot() {
  for (RecordFile*& slot : openFiles) {
    if (slot == nullptr) return &slot;
  }
  return nullptr;
}

void forget(const RecordFile& file) {
  for (RecordFile*& slot : openFiles) {
    if (slot == &file) slot = nullptr;
  }
}

// Whether the path or the file behind an open handle is open already.
bool alreadyOpen(std::string_view path) {
  for (const RecordFile* open : openFiles) {
    if (open != nullptr && equalIgnoringCase(open->path, path)) return true;
  }
  return false;
}

bool alreadyOpen(const FileIdentity& identity) {
  for (const RecordFile* open : openFiles) {
    if (open != nullptr && open->identity.sameFileAs(identity)) return true;
  }
  return false;
}

std::uint16_t openFailureNumber(Reason reason) {
  switch (reason) {
    case Reason::kNotFound: return failure::kNotFound;
    case Reason::kAccessDenied: return failure::kAccessDenied;
    case Reason::kAlreadyExists: return failure::kExistsAlready;
    case Reason::kTooManyOpenFiles: return failure::kTooManyOpenFiles;
    case Reason::kInvalid: return failure::kInvalidRequest;
    case Reason::kNoMemory: return failure::kNoMemory;
    case Reason::kDevice: return failure::kDeviceName;
    default: return failure::kOpenRefused;
  }
}

std::uint16_t writeFailureNumber(const IoResult& result) {
  if (result.reason == Reason::kAccessDenied) return failure::kWriteDenied;
  if (result.reason == Reason::kNoSpace || result.reason == Reason::kNone ||
      result.count > 0) {
    return failure::kDiskFull;
  }
  return failure::kWriteFailed;
}

// A sync or a close of the written target that fails: the records it
// should have put on the disk may not be there.
std::uint16_t storeFailureNumber(Reason reason) {
  return reason == Reason::kNoSpace ? failure::kDiskFull
                                    : failure::kWriteFailed;
}

// One try at a file that did not exist at the attribute test. A file that
// has come into being since then is never touched.
OpenResult createAndOpen(std::string_view path, Access access) {
  Platform& os = platform();
  OpenResult probe = os.openFile(path, access);
  if (probe.reason == Reason::kNone) {
    os.close(probe.handle);
    return {-1, Reason::kAlreadyExists};
  }
  if (probe.reason != Reason::kNotFound) return probe;
  OpenResult created = os.createFile(path);
  if (created.reason != Reason::kNone || access == Access::kReadWrite) {
    return created;
  }
  os.close(created.handle);
  return os.openFile(path, access);
}

void releaseBuffer(RecordFile& file) {
  if (file.transferBuffer != nullptr) platform().release(file.transferBuffer);
  file.transferBuffer = nullptr;
}

Reason detach(RecordFile& file) {
  Reason closed = platform().close(file.handle);
  file.handle = -1;
  forget(file);
  releaseBuffer(file);
  return closed;
}

}  // namespace

RecordFile::~RecordFile() {
  if (handle != -1) {
    detach(*this);
  } else {
    releaseBuffer(*this);
  }
}

bool fileExists(std::string_view nameField) {
  const Name path = pathFromNameField(nameField);
  if (path.empty()) return false;
  if (platform().exists(path)) return true;
  return isDeviceWord(path);
}

void openRecordFile(RecordFile& file, std::string_view nameField,
                    std::uint16_t recordLength) {
  openRecordFile(file, nameField, recordLength, {});
}

void openRecordFile(RecordFile& file, std::string_view nameField,
                    std::uint16_t recordLength, std::string_view fileName) {
  Platform& os = platform();
  const Name path = pathFromNameField(nameField);
  if (isDeviceWord(path)) {
    reportFailure(failure::kDeviceName, Operation::kOpen,
                  withoutExtension(path));
  }
  if (alreadyOpen(path)) {
    reportFailure(failure::kAlreadyOpen, Operation::kOpen, path);
  }
  RecordFile** slot = freeSlot();
  if (slot == nullptr) {
    reportFailure(failure::kTooManyOpenFiles, Operation::kOpen, path);
  }
  file.transferBuffer =
      static_cast<std::uint8_t*>(os.allocate(kTransferBufferSize));
  if (file.transferBuffer == nullptr) {
    reportFailure(failure::kNoMemory, Operation::kOpen, path);
  }

  // The name the platform is to open: the path, or the target as the
  // directory spells it.
  Name spelled = path;
  bool exists = os.exists(path);
  if (!exists && !fileName.empty() && fileName.size() <= Name::kCapacity &&
      path.view().ends_with(fileName)) {
    const std::string_view directory =
        path.view().substr(0, path.view().size() - fileName.size());
    char spelling[Name::kCapacity];
    const int found = os.findOtherCaseSpellings(directory, fileName,
                                                {spelling, fileName.size()});
    if (found > 1) {
      reportFailure(failure::kExistsAlready, Operation::kOpen, path);
    }
    if (found == 1) {
      spelled = Name(directory).append({spelling, fileName.size()});
      exists = true;
    }
  }

  OpenResult opened;
  for (Access access :
       {Access::kReadWrite, Access::kReadOnly, Access::kWriteOnly}) {
    opened =
        exists ? os.openFile(spelled, access) : createAndOpen(spelled, access);
    if (opened.reason == Reason::kNone) {
      file.access = access;
      break;
    }
    // A device stays a device whatever the access: trying it again could
    // only make it act.
    if (opened.reason == Reason::kDevice) break;
  }
  if (opened.reason != Reason::kNone) {
    reportFailure(openFailureNumber(opened.reason), Operation::kOpen, path);
  }

  // The same file under another spelling, or through a link: writing the
  // target would destroy the source.
  const FileIdentity identity = os.identify(opened.handle, spelled);
  if (alreadyOpen(identity)) {
    os.close(opened.handle);
    reportFailure(failure::kAlreadyOpen, Operation::kOpen, path);
  }

  file.path = path;
  file.handle = opened.handle;
  file.recordLength = recordLength;
  file.position = 0;
  file.nextRecord = 1;
  file.identity = identity;
  file.created = !exists;
  *slot = &file;
}

// Reads the record at offset into the transfer buffer; false when the
// file ends before the whole record.
bool readWholeRecord(RecordFile& file, std::uint64_t offset) {
  Platform& os = platform();
  const std::size_t length = file.recordLength;
  if (file.position != offset) {
    if (os.seek(file.handle, offset) != Reason::kNone) {
      reportFailure(failure::kReadFailed, Operation::kRead, file.path);
    }
    file.position = offset;
  }

  // A short read is not the end of the file; only a read of nothing is.
  std::size_t got = 0;
  while (got < length) {
    IoResult r = os.read(file.handle, file.transferBuffer + got, length - got);
    if (r.reason != Reason::kNone) {
      reportFailure(failure::kReadFailed, Operation::kRead, file.path);
    }
    if (r.count == 0) break;
    got += r.count;
    file.position += r.count;
  }
  return got == length;
}

ReadResult readRecord(RecordFile& file, std::int32_t recordNumber,
                      std::span<std::uint8_t> buffer) {
  const std::uint64_t offset =
      static_cast<std::uint64_t>(recordNumber - 1) * file.recordLength;
  if (!readWholeRecord(file, offset)) return ReadResult::kNoFurtherRecord;
  std::memcpy(buffer.data(), file.transferBuffer, file.recordLength);
  file.nextRecord = std::int64_t{recordNumber} + 1;
  return ReadResult::kRecordRead;
}

void refuseRecordBeyondNumbering(RecordFile& file) {
  const std::uint64_t offset =
      static_cast<std::uint64_t>(kLastRecordNumber) * file.recordLength;
  if (readWholeRecord(file, offset)) {
    reportFailure(failure::kReadFailed, Operation::kRead, file.path);
  }
}

void writeRecord(RecordFile& file, std::int32_t recordNumber,
                 std::span<const std::uint8_t> buffer) {
  Platform& os = platform();
  const std::size_t length = file.recordLength;
  const std::uint64_t offset =
      static_cast<std::uint64_t>(recordNumber - 1) * length;
  if (file.position != offset) {
    Reason moved = os.seek(file.handle, offset);
    if (moved != Reason::kNone) {
      reportFailure(writeFailureNumber({0, moved}), Operation::kWrite,
                    file.path);
    }
    file.position = offset;
  }

  std::memcpy(file.transferBuffer, buffer.data(), length);
  IoResult r = os.write(file.handle, file.transferBuffer, length);
  if (r.count != length) {
    reportFailure(writeFailureNumber(r), Operation::kWrite, file.path);
  }
  file.position += length;
  file.nextRecord = std::int64_t{recordNumber} + 1;
}

void closeRecordFile(RecordFile& file) { detach(file); }

void closeWrittenRecordFile(RecordFile& file) {
  Platform& os = platform();
  // A target opened for reading only has had nothing written through it,
  // and Windows refuses to flush such a handle.
  Reason stored =
      file.access == Access::kReadOnly ? Reason::kNone : os.sync(file.handle);
  if (stored == Reason::kNone && file.created) {
    stored = os.syncDirectory(file.path);
  }
  if (stored != Reason::kNone) {
    reportFailure(storeFailureNumber(stored), Operation::kWrite, file.path);
  }
  const Reason closed = detach(file);
  if (closed != Reason::kNone) {
    reportFailure(storeFailureNumber(closed), Operation::kWrite, file.path);
  }
}

void closeAllRecordFiles() {
  for (RecordFile*& slot : openFiles) {
    if (slot == nullptr) continue;
    platform().close(slot->handle);
    slot->handle = -1;
    slot = nullptr;
  }
}

}  // namespace quendix
