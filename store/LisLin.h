#pragma once
// Line list: an ordered list of single-byte (CP1252) lines, sorted or not, compared with a
// Colacao. Lines live in shared, immutable storage blocks, so that a list of keys or a
// filtered list can hold views into another list's lines without copying them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Colacao.h"

namespace zavo {

class TLisLin {
public:
    explicit TLisLin(const Colacao& colacao = Colacao::Padrao());

    int Count() const { return static_cast<int>(linhas_.size()); }
    // Line i; outside 0..Count()-1 throws "List index out of bounds (%d)".
    std::string_view operator[](int i) const;
    std::string_view Get(int i) const { return (*this)[i]; }
    // Replaces line i (copying the text).
    void Put(int i, std::string_view texto);

    // Sorted: inserts in order, doing nothing when an equal line is held; returns the index
    // (or -1 when dropped). Unsorted: appends. The text is copied.
    int Add(std::string_view texto);
    // As Add, but keeps a view into another list's storage (shared, so it stays valid).
    int AddDe(const TLisLin& origem, std::string_view linhaDaOrigem);
    void Clear();

    bool Sorted() const { return sorted_; }
    // Switching on sorts the lines held (equal lines all stay); switching off keeps the order.
    void SetSorted(bool valor);

    // Binary search (sorted lists): true and the index when an equal line is held; otherwise
    // false and the insertion point.
    bool Find(std::string_view texto, int& indice) const;

    // Replaces the content with the lines of a file (read whole, others may read but not write).
    // "Cannot open file %s" on failure.
    void LoadFromFile(const std::string& caminho);
    // Replaces the content with the lines of a byte buffer: CR LF, lone CR, lone LF end a line
    // (LF CR is two line ends); a zero byte ends the text; a final break adds no empty line.
    void LoadFromBytes(std::string bytes);

    const Colacao& Col() const { return *colacao_; }

    // Direct access for the loaders: the line views and the writable storage of the last load.
    std::vector<std::string_view>& Linhas() { return linhas_; }
    const std::vector<std::string_view>& Linhas() const { return linhas_; }
    // The buffer filled by the last LoadFromBytes/LoadFromFile (lines are views into it), so a
    // loader may rewrite bytes in place without changing lengths.
    char* BufferCarregado() { return carregado_; }

private:
    const Colacao* colacao_;
    std::vector<std::string_view> linhas_;
    std::vector<std::shared_ptr<const std::string>> blocos_;
    char* carregado_ = nullptr;
    bool sorted_ = false;

    std::string_view Guarda(std::string_view texto);
    void Ordena();
};

}  // namespace zavo
