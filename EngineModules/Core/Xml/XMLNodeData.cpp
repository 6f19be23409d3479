#include "Core/Xml/XMLNodeData.h"

#include <new>

namespace {
constexpr size_t SMALLEST_CHUNK = 256;
constexpr size_t LARGEST_GROWN_CHUNK = size_t(8) << 20;

// The largest block of a finished document, kept for the next one: data files are parsed one after
// another, and a reused block spares the system calls and page faults of fresh memory each time. Kept
// only for a document of similar size, and only up to LARGEST_SPARE_CHUNK, the block of a document of
// 16 MB. Blocks this large come straight from the system and go back to it when freed: without keeping
// them, every parse of a large document would pay for fresh pages. Left to the system at exit (no
// destructor), so that a document still alive while the program ends can never meet a destroyed one.
constexpr size_t LARGEST_SPARE_CHUNK = size_t(64) << 20;
constexpr size_t SPARE_CHUNK_SIZE_FACTOR = 4;
struct SpareChunk
{
    char* memory;
    size_t size;
};
thread_local SpareChunk t_spareChunk{nullptr, 0};

bool TakeSpareChunk(size_t size, std::unique_ptr<char[]>& memory, size_t& memorySize)
{
    if (!t_spareChunk.memory || t_spareChunk.size < size ||
        t_spareChunk.size > size * SPARE_CHUNK_SIZE_FACTOR) {
        return false;
    }
    memory.reset(t_spareChunk.memory);
    memorySize = t_spareChunk.size;
    t_spareChunk = SpareChunk{nullptr, 0};
    return true;
}

void KeepSpareChunk(std::unique_ptr<char[]>& memory, size_t size)
{
    if (size > LARGEST_SPARE_CHUNK || size <= t_spareChunk.size) {
        return;
    }
    UnpoisonXMLArenaBytes(t_spareChunk.memory, t_spareChunk.size);
    delete[] t_spareChunk.memory;
    // A kept chunk is all poisoned: a record of the finished document used later is caught.
    PoisonXMLArenaBytes(memory.get(), size);
    t_spareChunk = SpareChunk{memory.release(), size};
}
} // namespace

XMLArena* XMLArena::Create(size_t sizeHint)
{
    return new XMLArena(sizeHint < SMALLEST_CHUNK ? SMALLEST_CHUNK : sizeHint);
}

void XMLArena::Release()
{
    if (--m_referenceCount == 0) {
        delete this;
    }
}

XMLArena::~XMLArena()
{
    for (Chunk& chunk : m_chunks) {
        KeepSpareChunk(chunk.memory, chunk.size);
        // A chunk not kept goes back to the allocator as it was handed out.
        UnpoisonXMLArenaBytes(chunk.memory.get(), chunk.memory ? chunk.size : 0);
    }
}

void XMLArena::AddChunk(size_t minimumSize)
{
    size_t size = m_nextChunkSize;
    if (size < minimumSize) {
        size = minimumSize;
    }
    if (size == 0) {
        size = 1;
    }
    Chunk chunk{nullptr, size};
    if (!TakeSpareChunk(size, chunk.memory, chunk.size)) {
        chunk.memory = std::make_unique_for_overwrite<char[]>(size);
    }
    // Nothing of a new chunk is handed out yet; a spare one was poisoned when it was kept.
    PoisonXMLArenaBytes(chunk.memory.get(), chunk.size);
    if (m_lent.chunk && m_lent.chunk == m_chunk) {
        m_lent.usedWhenLeft = m_chunkUsed;
    }
    m_chunk = chunk.memory.get();
    m_chunkSize = chunk.size;
    m_chunkUsed = 0;
    m_chunks.push_back(std::move(chunk));
    if (m_nextChunkSize < LARGEST_GROWN_CHUNK) {
        m_nextChunkSize *= 2;
    }
}

void XMLArena::PoisonLentSpace()
{
    if (!m_lent.chunk) {
        return;
    }
    const size_t used = m_lent.chunk == m_chunk ? m_chunkUsed : m_lent.usedWhenLeft;
    if (used < m_lent.end) {
        const size_t from = used > m_lent.begin ? used : m_lent.begin;
        PoisonXMLArenaBytes(m_lent.chunk + from, m_lent.end - from);
    }
    m_lent = LentSpace();
}

char* XMLArena::CopyText(const char* text, size_t length)
{
    char* copy = static_cast<char*>(Allocate(length + 1, 1));
    if (length > 0) {
        std::memcpy(copy, text, length);
    }
    copy[length] = '\0';
    return copy;
}

void XMLNodeData::AddReference(XMLNodeData* data)
{
    if (data) {
        ++data->referenceCount;
    }
}

void XMLNodeData::Release(XMLNodeData* data)
{
    if (data && --data->referenceCount <= 0) {
        Free(data);
    }
}

void XMLNodeData::AddHandleReference(XMLNodeData* data)
{
    if (data) {
        ++data->referenceCount;
        data->arena->AddOutsideReference();
    }
}

// A whole document usually goes when the handle on its top does: then nothing else can reach its records,
// and the arena goes at once instead of record by record.
void XMLNodeData::ReleaseHandleReference(XMLNodeData* data)
{
    if (!data) {
        return;
    }
    XMLArena* arena = data->arena;
    arena->ReleaseOutsideReference();
    if (--data->referenceCount > 0) {
        return;
    }
    if (!data->parent && arena->IsReachableOnlyFromWithin()) {
        XMLArena::DestroyWithRecords(arena);
        return;
    }
    Free(data);
}

void XMLNodeData::LinkChild(XMLNodeData* child)
{
    if (child->arena != arena) {
        child->arena->AddOutsideReference();
        arena->AddForeignChild();
    }
}

void XMLNodeData::UnlinkChild(XMLNodeData* child)
{
    if (child->arena != arena) {
        child->arena->ReleaseOutsideReference();
        arena->ReleaseForeignChild();
    }
}

// A record whose last reference went: its children lose the array's reference and survive only where
// someone else holds them. Whole documents go this way, so nothing is tidied in records about to vanish.
void XMLNodeData::Free(XMLNodeData* data)
{
    if (data->parent) {
        int index = data->parent->FindChild(data);
        if (index >= 0) {
            data->parent->RemoveChild(index);
        }
    }
    for (int i = 0; i < data->children.count; ++i) {
        XMLNodeData* child = data->children[i];
        data->UnlinkChild(child);
        child->parent = nullptr;
        if (--child->referenceCount <= 0) {
            Free(child);
        }
    }
    XMLArena* arena = data->arena;
    data->~XMLNodeData();
    arena->Release();
}

int XMLNodeData::FindChild(const XMLNodeData* child) const
{
    for (int i = 0; i < children.count; ++i) {
        if (children[i] == child) {
            return i;
        }
    }
    return -1;
}

XMLMixedContent& XMLNodeData::GetMixedContent()
{
    if (!mixed) {
        mixed = XMLMixedContent::Create(*arena);
        mixed->order.Reserve(*arena, children.count);
        for (int i = 0; i < children.count; ++i) {
            mixed->order.Append(*arena, MakeXMLOrderEntry(i, XML_ORDER_CHILD));
        }
    }
    return *mixed;
}

int XMLNodeData::FindOrderEntry(int entry) const
{
    for (int i = 0; i < GetOrderCount(); ++i) {
        if (GetOrderEntry(i) == entry) {
            return i;
        }
    }
    return -1;
}

void XMLNodeData::ShiftOrderIndices(XMLOrderKind kind, int fromIndex, int delta)
{
    if (!mixed) {
        return;
    }
    XMLArray<int>& order = mixed->order;
    for (int i = 0; i < order.count; ++i) {
        if (GetXMLOrderKind(order[i]) == kind && GetXMLOrderIndex(order[i]) >= fromIndex) {
            order[i] += delta * 4;
        }
    }
}

void XMLNodeData::InsertChild(XMLNodeData* child, int childIndex, int orderIndex)
{
    if (orderIndex != childIndex) {
        GetMixedContent();
    }
    ShiftOrderIndices(XML_ORDER_CHILD, childIndex, +1);
    children.Insert(*arena, childIndex, child);
    LinkChild(child);
    if (mixed) {
        mixed->order.Insert(*arena, orderIndex, MakeXMLOrderEntry(childIndex, XML_ORDER_CHILD));
    }
    child->parent = this;
}

XMLNodeData* XMLNodeData::RemoveChild(int index)
{
    XMLNodeData* child = children[index];
    if (mixed) {
        mixed->order.Erase(FindOrderEntry(MakeXMLOrderEntry(index, XML_ORDER_CHILD)));
    }
    children.Erase(index);
    UnlinkChild(child);
    ShiftOrderIndices(XML_ORDER_CHILD, index + 1, -1);
    child->parent = nullptr;
    return child;
}

void XMLNodeData::RemoveClear(int index)
{
    mixed->order.Erase(FindOrderEntry(MakeXMLOrderEntry(index, XML_ORDER_CLEAR)));
    mixed->clears.Erase(index);
    ShiftOrderIndices(XML_ORDER_CLEAR, index + 1, -1);
}

void XMLNodeData::ReleaseContent()
{
    XMLArray<XMLNodeData*> released = children;
    children.Reset();
    for (int i = 0; i < released.count; ++i) {
        UnlinkChild(released[i]);
        released[i]->parent = nullptr;
        Release(released[i]);
    }
    attributes.Reset();
    mixed = nullptr;
    name = nullptr;
}
