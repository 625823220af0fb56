/*
 * Loads a file's bytes either into an owned buffer or as a read-only mapping, and keeps a
 * process-wide SIGBUS guard over every live mapping. Load registers each mapping in a fixed table
 * of slots that the signal handler scans. On a fault inside a watched range, the handler maps
 * anonymous zero pages over the rest of that range and raises a flag, which TakeShrinkNotice reads
 * and clears. Release removes the range from the table before unmapping it. Small files,
 * non-regular files, a failed mmap or a full table all fall back to ReadAll.
 */
#include "TFileBytes.h"

#include "EngineError.h"
#include "TDescriptor.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Files below this size are read: mapping them costs more than copying.
constexpr std::size_t MinMappedSize = 256 * 1024;

// The mappings the guard watches. A slot holds [begin, end) of one mapping, or zeros.
struct TWatchedRange {
    // Begin also holds the slot's state: 0 means free, all-ones means reserved while Watch fills
    // in End, and any other value is the mapping's start.
    std::atomic<std::uintptr_t> Begin{0};
    std::atomic<std::uintptr_t> End{0};
};
// The handler scans this fixed array without locks. When all 256 slots are in use, Watch fails and
// Load reads the file instead.
std::array<TWatchedRange, 256> watched;
// Set by the guard (a lock-free store is safe in a signal handler), taken by TakeShrinkNotice.
std::atomic<bool> shrinkNoticed{false};
// InstallGuard saves the earlier SIGBUS action here, so faults outside watched ranges still reach
// it.
struct sigaction previousBusAction {};

void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (TWatchedRange& range : watched) {
        const std::uintptr_t begin = range.Begin.load(std::memory_order_acquire);
        const std::uintptr_t end = range.End.load(std::memory_order_acquire);
        // A slot being filled has Begin all-ones, so the address < begin test skips it. End is
        // exclusive: for [0x1000, 0x5000), address 0x5000 is not ours.
        if (begin == 0 || address < begin || address >= end)
            continue;
        // The file behind this mapping shrank: from the lost page on, read zeros instead.
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        // Rounds down to the page start, for example 0x12345 with 4096-byte pages gives 0x12000.
        // MAP_FIXED then replaces the pages from there to the end of the mapping in place.
        const std::uintptr_t from = address & ~(page - 1);
        void* replaced = ::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ,
                                MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (replaced != MAP_FAILED) {
            shrinkNoticed.store(true, std::memory_order_relaxed);
            return; // the faulting read runs again and now sees zeros
        }
        // If the zero mapping failed, the fault is passed to the earlier handler below.
        break;
    }
    // Not ours: hand the signal to whoever had it before.
    if ((previousBusAction.sa_flags & SA_SIGINFO) != 0 &&
        previousBusAction.sa_sigaction != nullptr) {
        previousBusAction.sa_sigaction(signal, info, context);
        return;
    }
    // Otherwise a plain earlier handler is called. For the default action, ignore or none, the
    // default is restored and the signal raised again, so the process ends as it would without the
    // guard.
    if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN &&
        previousBusAction.sa_handler != nullptr) {
        previousBusAction.sa_handler(signal);
        return;
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallGuard() {
    static std::once_flag once;
    // The guard is installed once even if several threads call Watch, so previousBusAction never
    // ends up holding the guard itself.
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &previousBusAction);
    });
}

bool Watch(const void* begin, std::size_t length) {
    InstallGuard();
    const auto from = reinterpret_cast<std::uintptr_t>(begin);
    for (TWatchedRange& range : watched) {
        std::uintptr_t expected = 0;
        // Claims a free slot by swapping Begin from 0 to all-ones. End is stored before Begin gets
        // its real value, so the handler never pairs a real Begin with a stale End.
        if (range.Begin.compare_exchange_strong(expected, ~std::uintptr_t{0})) {
            range.End.store(from + length, std::memory_order_release);
            range.Begin.store(from, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void Unwatch(const void* begin) {
    const auto from = reinterpret_cast<std::uintptr_t>(begin);
    for (TWatchedRange& range : watched) {
        if (range.Begin.load(std::memory_order_acquire) != from)
            continue;
        // End is cleared first, so a concurrent scan sees an empty range rather than a stale end.
        // A start address that is not in the table changes nothing.
        range.End.store(0, std::memory_order_release);
        range.Begin.store(0, std::memory_order_release);
        return;
    }
}

[[noreturn]] void Fail(const std::string& what, const std::string& name, int error) {
    throw TFileError(what + " \"" + name + "\": " + std::strerror(error));
}

// Each failure closes the descriptor before throwing.
int OpenForReading(const std::string& name, struct stat& info) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Fail("Cannot open file", name, errno);
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        Fail("Cannot read file", name, error);
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw TFileError("Cannot read file \"" + name + "\": it is a folder");
    }
    return fd;
}

// Reads until the end of the file; a file that grows or shrinks meanwhile gives what was read.
TFileBytes ReadAll(int fd, const std::string& name, std::size_t expected) {
    // Starts at the fstat size, or 4096 when that is 0, as for pipes. Because the end shows only
    // as a read of 0, a file whose size was exact still grows once: 5000 bytes gives 5000, then
    // 10000, then shrinks to 5000.
    std::size_t capacity = expected > 0 ? expected : 4096;
    TFileBytes bytes = TFileBytes::Buffer(capacity);
    std::size_t size = 0;
    for (;;) {
        if (size == capacity) {
            TFileBytes bigger = TFileBytes::Buffer(capacity * 2);
            std::memcpy(bigger.MutableData(), bytes.Data(), size);
            bytes = std::move(bigger);
            capacity *= 2;
        }
        const ssize_t got = ::read(fd, bytes.MutableData() + size, capacity - size);
        // An interrupted read is retried rather than reported.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail("Cannot read file", name, errno);
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    bytes.ShrinkTo(size);
    return bytes;
}

} // namespace

TFileBytes::~TFileBytes() {
    Release();
}

// The source is left empty, so its destructor releases nothing.
TFileBytes::TFileBytes(TFileBytes&& other) noexcept
    : FOwned(std::move(other.FOwned)), FData(std::exchange(other.FData, nullptr)),
      FSize(std::exchange(other.FSize, 0)), FMappedLength(std::exchange(other.FMappedLength, 0)),
      FMapped(std::exchange(other.FMapped, false)) {}

TFileBytes& TFileBytes::operator=(TFileBytes&& other) noexcept {
    if (this != &other) {
        Release();
        FOwned = std::move(other.FOwned);
        FData = std::exchange(other.FData, nullptr);
        FSize = std::exchange(other.FSize, 0);
        FMappedLength = std::exchange(other.FMappedLength, 0);
        FMapped = std::exchange(other.FMapped, false);
    }
    return *this;
}

void TFileBytes::Release() {
    // Unwatching before munmap keeps the handler from zeroing an address range the system may hand
    // to a new mapping.
    if (FMapped) {
        Unwatch(FData);
        ::munmap(const_cast<char*>(FData), FMappedLength);
    }
    FOwned.reset();
    FData = nullptr;
    FSize = 0;
    FMappedLength = 0;
    FMapped = false;
}

bool TFileBytes::TakeShrinkNotice() {
    return shrinkNoticed.exchange(false);
}

TFileBytes TFileBytes::Buffer(std::size_t size) {
    TFileBytes bytes;
    // One spare byte, so that even an empty buffer has an address.
    bytes.FOwned = std::make_unique_for_overwrite<char[]>(size + 1);
    bytes.FData = bytes.FOwned.get();
    bytes.FSize = size;
    return bytes;
}

TFileBytes TFileBytes::Read(const std::string& name) {
    struct stat info {};
    TDescriptor fd(OpenForReading(name, info));
    return ReadAll(fd.Get(), name, static_cast<std::size_t>(info.st_size));
}

TFileBytes TFileBytes::Load(const std::string& name) {
    struct stat info {};
    TDescriptor fd(OpenForReading(name, info));
    const auto size = static_cast<std::size_t>(info.st_size);
    if (!S_ISREG(info.st_mode) || size < MinMappedSize)
        return ReadAll(fd.Get(), name, size);
    // The mapping stays valid after the descriptor closes at the end of this function.
    void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.Get(), 0);
    if (address == MAP_FAILED)
        return ReadAll(fd.Get(), name, size);
    if (!Watch(address, size)) { // every guard slot taken: no mapping without the guard
        ::munmap(address, size);
        return ReadAll(fd.Get(), name, size);
    }
    TFileBytes bytes;
    bytes.FData = static_cast<const char*>(address);
    bytes.FSize = size;
    bytes.FMappedLength = size;
    bytes.FMapped = true;
    return bytes;
}

TFileBytes TFileBytes::ToPrivate() const {
    // Works the same for mapped and owned bytes, since it only reads Data().
    TFileBytes copy = Buffer(FSize);
    std::memcpy(copy.MutableData(), FData, FSize);
    return copy;
}
