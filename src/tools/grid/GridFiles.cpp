/*
 * Turns a grid into files and reads temporary grid files back. The server exports give obstacle
 * codes, a config text, and lists of border and door cells; the temporary format holds the
 * settings followed by one record for each cell, with a group name in the door variant.
 * TempFileBytes and ImportTemp must agree on the order and width of the fields, which GridWriter
 * and GridReader turn into bytes and back. The exports that read cells need a scanned grid and
 * throw StateError without one.
 */
#include <bit>
#include <cmath>
#include <cstring>

#include "base/Errors.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "tools/grid/GridGraph.h"

namespace {

// Ten settings and the cell count, four bytes each: 44.
constexpr size_t kHeaderBytes = 10 * 4 + 4;
// Flags, three position values, the index and the grid flags: 22 bytes. A group name comes on top
// of that in door files.
constexpr size_t kRecordBytes = 4 + 3 * 4 + 4 + 2;

/// Little-endian fields, and texts led by their length in groups of seven bits.
class GridWriter {
public:
    Bytes bytes;

    void U32(uint32_t value) {
        for (int32_t shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void U16(uint16_t value) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    void F32(float value) { U32(std::bit_cast<uint32_t>(value)); }
    // A high bit on a group means that another follows, lowest group first. A length of 300 is
    // written as 0xAC, 0x02; an empty text still takes one zero byte.
    void Text(const std::string& text) {
        uint64_t length = text.size();
        do {
            uint8_t group = length & 0x7F;
            length >>= 7;
            if (length != 0) group |= 0x80;
            bytes.push_back(group);
        } while (length != 0);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
};

// Each read checks with Need first that enough bytes are left, so a file that is cut short ends in
// a FormatError and not in a read past the end.
class GridReader {
public:
    explicit GridReader(ByteView bytes) : mBytes(bytes) {}

    size_t Left() const { return mBytes.size() - mAt; }
    uint32_t U32() {
        Need(4);
        uint32_t value = 0;
        for (int32_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(mBytes[mAt++]) << (8 * i);
        return value;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    uint16_t U16() {
        Need(2);
        const auto value = static_cast<uint16_t>(mBytes[mAt] | (mBytes[mAt + 1] << 8));
        mAt += 2;
        return value;
    }
    float F32() { return std::bit_cast<float>(U32()); }
    std::string Text() {
        uint64_t length = 0;
        for (int32_t shift = 0;; shift += 7) {
            Need(1);
            if (shift > 28) throw FormatError("A grid file's text is too long");
            const uint8_t group = mBytes[mAt++];
            length |= static_cast<uint64_t>(group & 0x7F) << shift;
            if ((group & 0x80) == 0) break;
        }
        // Checked before the string is made, so that a false length cannot ask for a huge
        // allocation.
        Need(length);
        std::string text(reinterpret_cast<const char*>(mBytes.data() + mAt), length);
        mAt += length;
        return text;
    }

private:
    void Need(uint64_t count) const {
        if (count > Left()) throw FormatError("A grid file ends too soon");
    }

    ByteView mBytes;
    size_t mAt = 0;
};

/// The folder part of `name`: up to its last separator.
void MakeFolderOf(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return;
    std::error_code error;
    std::filesystem::create_directories(name.substr(0, slash), error);
    if (error) throw FileError(Format("Cannot make the folder of {0}: {1}", name, error.message()));
}

/// Into a folder that must be there already.
void WriteInto(const std::string& name, ByteView content) {
    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder))
        throw FileError(Format("There is no folder for {0}", name));
    Files::Write(name, content);
}

}  // namespace

void GridGraph::RequireScan() const {
    if (!HasMatchingNodes()) throw StateError("The grid has not been scanned");
}

// Maps a value to one of three steps: 128 gives 127, 129 gives 511, and 513 and everything above
// gives 1023.
int32_t GridGraph::GetValue(int32_t v) {
    if (v <= 128) return 127;
    if (v <= 512) return 511;
    return 1023;
}

namespace {

/// The server's code for the cell at (x, z), by which of it and its neighbours `open` finds walkable.
template <class Open>
uint8_t ObstacleCodeAt(int32_t x, int32_t z, const Open& open) {
    if (open(x, z)) return 0;
    static constexpr int32_t kDx[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    static constexpr int32_t kDz[8] = {1, 1, 1, 0, -1, -1, -1, 0};
    // Bit k is set when neighbour k is not walkable. A special code needs two adjacent sides and
    // the corner between them blocked, with the opposite sides and their corner open; the two
    // remaining corners do not matter, which is why each code has four masks. Blocked cells at +z,
    // +x+z and +x set bits 1, 2 and 3, which make 14 and give 49. A straight wall, or a cell
    // closed in on all sides, gets 17.
    uint32_t mask = 0;
    for (int32_t k = 0; k < 8; ++k)
        if (!open(x + kDx[k], z + kDz[k])) mask |= 1u << k;
    switch (mask) {
        case 131:
        case 135:
        case 195:
        case 199: return 33;
        case 14:
        case 15:
        case 30:
        case 31: return 49;
        case 224:
        case 240:
        case 225:
        case 241: return 65;
        case 56:
        case 120:
        case 60:
        case 124: return 81;
        default: return 17;
    }
}

}  // namespace

// Cells outside the grid count as blocked. A blocked cell at (0, 0) whose neighbours inside are
// all open has mask 1 + 16 + 32 + 64 + 128 = 241 and gets 65.
uint8_t GridGraph::ObstacleCode(int32_t x, int32_t z) const {
    return ObstacleCodeAt(x, z, [&](int32_t cx, int32_t cz) {
        return cx >= 0 && cz >= 0 && cx < width && cz < depth && nodes[static_cast<size_t>(cz) * width + cx].Walkable();
    });
}

Bytes GridGraph::ObstacleBytes() const {
    RequireScan();
    // The file runs down the columns, and the nodes along the rows: their walkable bits are read once, in their
    // order, into rows with a border that is not walkable.
    const int32_t stride = width + 2;
    // The border lets a neighbour coordinate run from -1 to the width or depth without a range
    // check; hence the + 1 on both.
    std::vector<uint8_t> open(static_cast<size_t>(stride) * (depth + 2));
    for (int32_t z = 0; z < depth; ++z)
        for (int32_t x = 0; x < width; ++x)
            open[static_cast<size_t>(z + 1) * stride + x + 1] = nodes[static_cast<size_t>(z) * width + x].Walkable();
    GridWriter out;
    out.I32(width * depth);
    out.I32(width);
    out.I32(depth);
    out.bytes.reserve(out.bytes.size() + static_cast<size_t>(width) * depth);
    // With the 12 bytes before the codes, cell (2, 5) on a grid 100 deep is at 12 + 2 * 100 + 5 =
    // 217.
    for (int32_t x = 0; x < width; ++x)
        for (int32_t z = 0; z < depth; ++z)
            out.bytes.push_back(ObstacleCodeAt(x, z, [&](int32_t cx, int32_t cz) {
                return open[static_cast<size_t>(cz + 1) * stride + cx + 1] != 0;
            }));
    return std::move(out.bytes);
}

namespace {

struct Corner {
    int32_t x, z;
};

Corner LowerCorner(Vector3 center, Vector2 unclampedSize) {
    // Rounds down, also below zero: a centre of 50 and a size of 101 give -0.5 and so -1. The
    // size's y runs along z.
    return {FloorToInt(center.x - unclampedSize.x * 0.5f), FloorToInt(center.z - unclampedSize.y * 0.5f)};
}

}  // namespace

std::string GridGraph::ObstacleConfigText() const {
    const Corner low = LowerCorner(center, unclampedSize);
    const auto high = [](float value) { return GetValue(FloorToInt(value)); };
    return Format("[MAIN]\r\nrect={0},{1},{2},{3}\r\ncellX=128\r\ncellY=128\r\n", low.x, low.z,
                  high(center.x + unclampedSize.x * 0.5f), high(center.z + unclampedSize.y * 0.5f));
}

std::string GridGraph::BorderText() const {
    RequireScan();
    const Corner low = LowerCorner(center, unclampedSize);
    std::string text;
    // Cells count up by one from the lower corner: with a corner of -3, column 5 is written as 2.
    for (int32_t x = 0; x < width; ++x)
        for (int32_t z = 0; z < depth; ++z)
            if (nodes[static_cast<size_t>(z) * width + x].Walkable())
                text += Format("{0}\t{1}\r\n", low.x + x, low.z + z);
    return text;
}

std::string GridGraph::DoorText() const {
    RequireScan();
    const Corner low = LowerCorner(center, unclampedSize);
    std::string text;
    for (int32_t x = 0; x < width; ++x)
        for (int32_t z = 0; z < depth; ++z) {
            const GridNode& node = nodes[static_cast<size_t>(z) * width + x];
            if (node.Walkable() && !node.groupName.empty())
                text += Format("{0}\t{1}\t{2}\r\n", node.groupName, low.x + x, low.z + z);
        }
    return text;
}

void GridGraph::ExportServerFormat(const std::string& name) const {
    MakeFolderOf(name);
    ExportObstacle(name + "/obstacle.dat");
    ExportObstacleConfig(name + "/config.ini");
}

void GridGraph::ExportObstacle(const std::string& name) const { WriteInto(name, ObstacleBytes()); }

void GridGraph::ExportObstacleConfig(const std::string& name) const { WriteInto(name, AsBytes(ObstacleConfigText())); }

void GridGraph::ExportServerBorderFormat(const std::string& name) const {
    // The text is made first, so that an unscanned grid throws before a folder is created.
    const std::string text = BorderText();
    // This makes only the folder that holds `name`; `name` itself must exist already, or WriteInto
    // throws FileError.
    MakeFolderOf(name);
    WriteInto(name + "/Border.txt", AsBytes(text));
}

void GridGraph::ExportServerDoorFormat(const std::string& name) const {
    const std::string text = DoorText();
    MakeFolderOf(name);
    WriteInto(name + "/Door.txt", AsBytes(text));
}

void GridGraph::ExportHeightFormat(const std::string& name) const {
    MakeFolderOf(name);
    WriteInto(name, {});
}

// Temporary grid files.

Bytes GridGraph::TempFileBytes(bool withGroupNames) const {
    RequireScan();
    GridWriter out;
    out.bytes.reserve(kHeaderBytes + nodes.size() * kRecordBytes);
    out.F32(aspectRatio);
    for (const float value : {rotation.x, rotation.y, rotation.z, center.x, center.y, center.z}) out.F32(value);
    out.F32(unclampedSize.x);
    out.F32(unclampedSize.y);
    out.F32(nodeSize);
    out.I32(static_cast<int32_t>(nodes.size()));
    for (const GridNode& node : nodes) {
        if (withGroupNames) out.Text(node.groupName);
        out.U32(node.flags);
        out.I32(node.position.x);
        out.I32(node.position.y);
        out.I32(node.position.z);
        out.I32(node.nodeInGridIndex);
        out.U16(node.gridFlags);
    }
    return std::move(out.bytes);
}

void GridGraph::ExportTempFile(const std::string& name) const {
    const Bytes bytes = TempFileBytes(false);
    MakeFolderOf(name);
    WriteInto(name, bytes);
}

void GridGraph::ExportTempDoorFile(const std::string& name) const {
    const Bytes bytes = TempFileBytes(true);
    MakeFolderOf(name);
    WriteInto(name, bytes);
}

void GridGraph::ImportTempFile(ByteView bytes, bool rebuild) { ImportTemp(bytes, rebuild, false); }

void GridGraph::ImportTempDoorFile(ByteView bytes, bool rebuild) { ImportTemp(bytes, rebuild, true); }

void GridGraph::ImportTemp(ByteView bytes, bool rebuild, bool withGroupNames) {
    GridReader in(bytes);
    // Everything is read and checked aside first, so that a bad file leaves the graph as it was.
    GridGraph probe;
    probe.aspectRatio = in.F32();
    // Values in braces are read from left to right, which a call's arguments would not promise;
    // the order of the file depends on it.
    probe.rotation = {in.F32(), in.F32(), in.F32()};
    probe.center = {in.F32(), in.F32(), in.F32()};
    probe.unclampedSize = {in.F32(), in.F32()};
    probe.nodeSize = in.F32();
    const int32_t count = in.I32();
    const float settings[] = {probe.aspectRatio,     probe.rotation.x, probe.rotation.y, probe.rotation.z,
                              probe.center.x,        probe.center.y,   probe.center.z,   probe.unclampedSize.x,
                              probe.unclampedSize.y, probe.nodeSize};
    // A NaN would pass the size checks below, since each of those comparisons is false for it.
    for (const float value : settings)
        if (!std::isfinite(value)) throw FormatError("A grid file holds a setting that is not a number");
    if (probe.nodeSize <= 0 || std::abs(probe.unclampedSize.x) > 1e7f || std::abs(probe.unclampedSize.y) > 1e7f)
        throw FormatError("A grid file's sizes are out of range");
    probe.CalculateDimensions(probe.width, probe.depth, probe.nodeSize);
    if (probe.width <= 0 || probe.depth <= 0 || probe.width > kMostSide || probe.depth > kMostSide)
        throw FormatError("A grid file's sizes are out of range");
    if (count != probe.width * probe.depth)
        throw FormatError(
            Format("A grid file holds {0} cells for a grid of {1} x {2}", count, probe.width, probe.depth));
    // Fixed-size records let a short file be refused before memory is taken for the cells: 5000 of
    // them need 110000 bytes. Records with names vary in length and are checked as they are read;
    // a rebuild reads none.
    if (!rebuild && !withGroupNames && in.Left() < static_cast<size_t>(count) * kRecordBytes)
        throw FormatError("A grid file ends too soon");

    std::vector<GridNode> read(static_cast<size_t>(count));
    for (int32_t slot = 0; slot < count; ++slot) {
        GridNode& node = read[slot];
        // A rebuild takes only the settings from the file and starts with fresh cells that know
        // their graph and place.
        if (rebuild) {
            node.SetGraphIndex(graphIndex);
            node.SetNodeInGridIndex(slot);
        } else {
            if (withGroupNames) node.groupName = in.Text();
            node.flags = in.U32();
            node.position = {in.I32(), in.I32(), in.I32()};
            node.nodeInGridIndex = in.I32();
            node.gridFlags = in.U16();
            // Cells are looked up by their place in the list, so a record out of order would
            // answer for the wrong cell.
            if (node.NodeInGridIndex() != slot)
                throw FormatError(Format("A grid file's cell {0} says it is cell {1}", slot, node.NodeInGridIndex()));
        }
    }

    aspectRatio = probe.aspectRatio;
    rotation = probe.rotation;
    center = probe.center;
    unclampedSize = probe.unclampedSize;
    nodeSize = probe.nodeSize;
    nodes = std::move(read);
    // The size and the transform follow from the settings just taken over, and the collision below
    // is set up from the transform, so this order matters.
    CalculateDimensions(width, depth, nodeSize);
    transform = CalculateTransform();
    SetUpOffsets();
    GridNode::SetGridGraph(graphIndex, this);
    if (!collision) collision = New<GraphCollision>();
    collision->Initialize(transform, nodeSize);
}
