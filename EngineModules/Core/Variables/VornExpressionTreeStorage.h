#pragma once
// The storage of one parsed expression tree, shared by the parse, which fills it, and the evaluation, which walks
// its nodes in the order they were made. Internal to the expression code.
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornExpressionProgram.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

// The nodes of one tree and the copies of text they view. A tree of up to INLINE_NODES nodes over a text of
// up to INLINE_TEXT bytes lives in the storage alone; larger ones add chunks, freed with the tree. Each thread
// keeps a few storages of deleted trees for its next parses, poisoned for the address sanitizer while kept, so
// that a use of a deleted tree is still caught; the thread's array of them keeps them reachable for the leak
// checker.
class VornAlgebraicExpression::TreeStorage
{
public:
    TreeStorage() = default;
    TreeStorage(const TreeStorage&) = delete;
    TreeStorage& operator=(const TreeStorage&) = delete;

    static TreeStorage* Take()
    {
        if (TreeStorage* storage = Kept().Take()) {
            return storage;
        }
        return new TreeStorage;
    }

    // Everything the storage holds is gone: its nodes need no destructor of their own.
    static void Release(TreeStorage* storage)
    {
        storage->Clear();
        if (!Kept().Keep(storage)) {
            delete storage;
        }
    }

    VornAlgebraicExpression* NewNode()
    {
        if (m_nodeCount < INLINE_NODES) {
            return ::new (&m_nodes[m_nodeCount++]) VornAlgebraicExpression;
        }
        if (m_chunkNodeCount == CHUNK_NODES || m_chunks.empty()) {
            m_chunks.push_back(std::make_unique_for_overwrite<NodeSlot[]>(CHUNK_NODES));
            m_chunkNodeCount = 0;
        }
        return ::new (&m_chunks.back()[m_chunkNodeCount++]) VornAlgebraicExpression;
    }

    std::string_view KeepText(std::string_view text)
    {
        char* copy = nullptr;
        if (text.size() <= INLINE_TEXT - m_textUsed) {
            copy = m_text + m_textUsed;
            m_textUsed += text.size();
        } else {
            m_texts.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
            copy = m_texts.back().get();
        }
        std::copy(text.begin(), text.end(), copy);
        return std::string_view(copy, text.size());
    }

    // The lookup generation in which the parse typed every node as it was built; zero, which no generation is, when
    // the tree must be typed again before it is evaluated.
    uint64_t GetTypedGeneration() const { return m_typedGeneration; }
    void NoteTypedGeneration(uint64_t generation) { m_typedGeneration = generation; }

    const VornExpressionProgram* KeepProgram(std::unique_ptr<VornExpressionProgram> program)
    {
        m_program = std::move(program);
        return m_program.get();
    }

    // Every node in the reverse of the order they were made in: a node's operands are made after it, so each
    // node comes after its operands.
    template <typename Visit> void VisitOperandsFirst(Visit&& visit) const
    {
        for (size_t chunk = m_chunks.size(); chunk-- > 0;) {
            const size_t count = chunk + 1 == m_chunks.size() ? m_chunkNodeCount : CHUNK_NODES;
            for (size_t index = count; index-- > 0;) {
                visit(NodeIn(m_chunks[chunk][index]));
            }
        }
        for (size_t index = m_nodeCount; index-- > 0;) {
            visit(NodeIn(m_nodes[index]));
        }
    }

private:
    static constexpr size_t INLINE_NODES = 16;
    static constexpr size_t CHUNK_NODES = 64;
    static constexpr size_t INLINE_TEXT = 192;

    struct NodeSlot
    {
        alignas(VornAlgebraicExpression) unsigned char bytes[sizeof(VornAlgebraicExpression)];
    };
    static const VornAlgebraicExpression& NodeIn(const NodeSlot& slot)
    {
        return *std::launder(reinterpret_cast<const VornAlgebraicExpression*>(slot.bytes));
    }

    // A kept storage owns no other memory: the chunks of a large tree go back to the allocator with their
    // arrays, which the leak checker could not see through the poisoned storage.
    void Clear()
    {
        m_nodeCount = 0;
        m_chunkNodeCount = 0;
        m_textUsed = 0;
        if (!m_chunks.empty()) {
            std::vector<std::unique_ptr<NodeSlot[]>>().swap(m_chunks);
        }
        if (!m_texts.empty()) {
            std::vector<std::unique_ptr<char[]>>().swap(m_texts);
        }
        m_program.reset();
        m_typedGeneration = 0;
    }

    class KeptStorages
    {
    public:
        KeptStorages() = default;
        KeptStorages(const KeptStorages&) = delete;
        KeptStorages& operator=(const KeptStorages&) = delete;
        ~KeptStorages()
        {
            while (TreeStorage* storage = Take()) {
                delete storage;
            }
            // Trees deleted later in the thread's exit go straight back to the allocator.
            m_limit = 0;
        }

        TreeStorage* Take()
        {
            if (m_count == 0) {
                return nullptr;
            }
            TreeStorage* storage = m_storages[--m_count];
            ASAN_UNPOISON_MEMORY_REGION(storage, sizeof(TreeStorage));
            return storage;
        }

        bool Keep(TreeStorage* storage)
        {
            if (m_count >= m_limit) {
                return false;
            }
            ASAN_POISON_MEMORY_REGION(storage, sizeof(TreeStorage));
            m_storages[m_count++] = storage;
            return true;
        }

    private:
        static constexpr int MAX_KEPT = 8;
        TreeStorage* m_storages[MAX_KEPT];
        int m_count = 0;
        int m_limit = MAX_KEPT;
    };

    static KeptStorages& Kept()
    {
        thread_local KeptStorages t_kept;
        return t_kept;
    }

    NodeSlot m_nodes[INLINE_NODES];
    size_t m_nodeCount = 0;
    std::vector<std::unique_ptr<NodeSlot[]>> m_chunks;
    size_t m_chunkNodeCount = 0;
    char m_text[INLINE_TEXT];
    size_t m_textUsed = 0;
    std::vector<std::unique_ptr<char[]>> m_texts;
    std::unique_ptr<VornExpressionProgram> m_program;
    uint64_t m_typedGeneration = 0;
};
