#include "platform/JpegHuffmanTables.h"

#include <cstddef>

namespace furrow {
namespace {

constexpr unsigned char kDht = 0xC4, kSos = 0xDA, kEoi = 0xD9, kProgressiveFrame = 0xC2;

// Markers without a length: start of image, TEM and the restarts.
bool Standalone(unsigned char marker) { return marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }
bool Frame(unsigned char marker) { return marker >= 0xC0 && marker <= 0xC2; }

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool AtEnd() const { return at_ >= bytes_.size(); }
    // Past the end reads as zero, as the decoder reads it.
    unsigned char Byte() { return AtEnd() ? 0 : static_cast<unsigned char>(bytes_[at_++]); }
    std::size_t Length() {
        std::size_t high = Byte();
        return high << 8 | Byte();
    }
    void Skip(std::size_t n) { at_ = n > bytes_.size() - at_ ? bytes_.size() : at_ + n; }
    void SkipTo(std::size_t position) { at_ = position > at_ ? (position < bytes_.size() ? position : bytes_.size()) : at_; }
    std::size_t Position() const { return at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Which tables are defined so far: [class: 0 DC, 1 AC][number].
struct Defined {
    bool table[2][4] = {};
};

// The tables of one DHT segment whose length bytes have been read.
std::string ReadTables(Reader& in, std::size_t length, Defined& defined) {
    const std::size_t end = in.Position() + (length >= 2 ? length - 2 : 0);
    while (in.Position() < end && !in.AtEnd()) {
        const unsigned char which = in.Byte();
        std::size_t codes = 0;
        for (int i = 0; i < 16; ++i) codes += in.Byte();
        if (codes > 256) return "a Huffman table of more than 256 codes";
        // The decoder refuses other classes and numbers before it builds anything.
        if ((which >> 4) <= 1 && (which & 15) <= 3) defined.table[which >> 4][which & 15] = true;
        in.Skip(codes);
    }
    return {};
}

// A scan header whose length bytes have been read: every table its components use is defined.
std::string CheckScan(Reader& in, std::size_t length, bool progressive, const Defined& defined) {
    const std::size_t end = in.Position() + (length >= 2 ? length - 2 : 0);
    const int components = in.Byte();
    unsigned char selectors[4] = {};
    for (int i = 0; i < components && i < 4; ++i) {
        in.Byte();  // component id
        selectors[i] = in.Byte();
    }
    const int spectralStart = in.Byte();
    in.Byte();  // spectral end
    const int successiveHigh = in.Byte() >> 4;
    in.SkipTo(end);
    // A baseline scan decodes whole blocks; a progressive one either DC (refinements read raw
    // bits) or AC coefficients.
    const bool dc = progressive ? spectralStart == 0 && successiveHigh == 0 : true;
    const bool ac = progressive ? spectralStart > 0 : true;
    for (int i = 0; i < components && i < 4; ++i) {
        const int dcTable = selectors[i] >> 4, acTable = selectors[i] & 15;
        // Out-of-range numbers are refused by the decoder itself.
        if ((dc && dcTable <= 3 && !defined.table[0][dcTable]) || (ac && acTable <= 3 && !defined.table[1][acTable]))
            return "a scan uses a Huffman table it never defined";
    }
    return {};
}

// The next marker at a segment boundary: stray bytes and fill bytes are passed over.
unsigned char NextMarker(Reader& in) {
    while (!in.AtEnd()) {
        if (in.Byte() != 0xFF) continue;
        unsigned char marker = in.Byte();
        while (marker == 0xFF) marker = in.Byte();
        return marker;
    }
    return kEoi;
}

// Past the entropy-coded data of a scan: the first marker that is not a stuffed byte or a restart.
unsigned char EndOfScan(Reader& in) {
    for (;;) {
        unsigned char marker = NextMarker(in);
        if (marker != 0x00 && !(marker >= 0xD0 && marker <= 0xD7)) return marker;
    }
}

// Walks the segments the decoder reads, in order, handing each (its marker, the reader at its
// body, its length) to `visit`; a non-empty return from `visit` ends the walk and is returned.
template <class Visit>
std::string WalkSegments(std::string_view bytes, Visit visit) {
    Reader in(bytes);
    in.Skip(2);  // the start-of-image marker
    // The decoder stops at the end-of-image marker; what follows it is never read.
    for (unsigned char marker = NextMarker(in); marker != kEoi;) {
        if (marker == 0x00 || Standalone(marker)) {
            marker = NextMarker(in);
            continue;
        }
        const std::size_t start = in.Position() + 2, length = in.Length();
        if (std::string fault = visit(marker, in, length); !fault.empty()) return fault;
        in.SkipTo(start + (length >= 2 ? length - 2 : 0));
        marker = marker == kSos ? EndOfScan(in) : NextMarker(in);
    }
    return {};
}

}  // namespace

std::string JpegHuffmanTableFault(std::string_view bytes) {
    Defined defined;
    bool progressive = false;
    return WalkSegments(bytes, [&](unsigned char marker, Reader& in, std::size_t length) {
        std::string fault;
        if (marker == kDht) fault = ReadTables(in, length, defined);
        else if (marker == kSos) fault = CheckScan(in, length, progressive, defined);
        if (Frame(marker)) progressive = marker == kProgressiveFrame;
        return fault;
    });
}

std::size_t JpegScanCount(std::string_view bytes) {
    std::size_t scans = 0;
    WalkSegments(bytes, [&scans](unsigned char marker, Reader&, std::size_t) {
        if (marker == kSos) ++scans;
        return std::string();
    });
    return scans;
}

}  // namespace furrow
