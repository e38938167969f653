#pragma once
// Line list: an ordered list of single-byte (CP1252) lines, sorted or not, compared with a
// Colacao. Lines live in shared, immutable storage blocks, so that a list of keys or a
// filtered list can hold views into another list's lines without copying them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Colacao.h"
#include "OrdLin.h"
#include "base/Memoria.h"

namespace zavo {

class TLisLin {
public:
    explicit TLisLin(const Colacao& colacao = Colacao::Padrao());

    int Count() const { return static_cast<int>(vistas_->size()); }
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
    // How many bytes, from its start, make a line's key.
    using TTamanhoChave = zavo::TTamanhoChave;
    // How far a sort has gone, reported from the calling thread: the share done, in thousandths,
    // each report higher than the one before.
    using TAvanco = zavo::TAvanco;
    // Switches sorting on as SetSorted(true) does, then gives each line's key in the list's order.
    // True when the keys come in strictly increasing order under the list's comparison; false
    // at the first that does not (then `chaves` holds nothing of use). When the sort works on
    // prefixes, the keys' order is settled on them where it can be, so the lines of a
    // well-formed table are not read again in their scattered sorted order. A sort on prefixes
    // reports to `avanco` as it goes.
    bool SetSortedComChaves(TTamanhoChave tamanho, std::vector<std::string_view>& chaves, const TAvanco& avanco = {});
    // Switches sorting on for lines known to be in order already (taken in order from a sorted
    // list with the same comparison), without looking at them.
    void SetSortedEmOrdem() { sorted_ = true; }
    // Replaces the content with views into another list's lines, known to be in order under
    // this list's comparison (as a sorted list holds them), and switches sorting on.
    void AtribuiEmOrdem(const TLisLin& origem, std::vector<std::string_view> linhas);

    // Binary search (sorted lists): true and the index when an equal line is held; otherwise
    // false and the insertion point.
    bool Find(std::string_view texto, int& indice) const;

    // Replaces the content with the lines of a file (read whole, others may read but not write).
    // "Cannot open file %s" on failure.
    void LoadFromFile(const std::string& caminho);
    // Replaces the content with the lines of a byte buffer: CR LF, lone CR, lone LF end a line
    // (LF CR is two line ends); a zero byte ends the text; a final break adds no empty line.
    void LoadFromBytes(std::string bytes);

    // Rewrites line `indice` (file order, from 0) in place, keeping its length. Runs on two
    // threads at once, each on its own lines.
    using TTransforma = std::function<void(int indice, char* dados, std::size_t tamanho)>;
    // What a load reports, all from the calling thread: Comeca once the file is read and its lines
    // counted, Linha(linha, total) as ProgressoDaMetade reaches each line, Termina after the last.
    struct TAvisos {
        std::function<void()> Comeca;
        std::function<void(std::size_t linha, std::size_t total)> Linha;
        std::function<void()> Termina;
    };
    // As above, with every line transformed before the list sorts or hands out a line.
    void LoadFromFile(const std::string& caminho, const TTransforma& transforma, const TAvisos& avisos = {});
    void LoadFromBytes(std::string bytes, const TTransforma& transforma, const TAvisos& avisos = {});
    // The same with bytes in a buffer of their own (LeBytesTabela's), kept as they are: no copy.
    void LoadFromMemory(TMemoria bytes);
    void LoadFromMemory(TMemoria bytes, const TTransforma& transforma, const TAvisos& avisos = {});

    const Colacao& Col() const { return *colacao_; }

    // The line views, in the list's order.
    const std::vector<std::string_view>& Linhas() const { return *vistas_; }

    // Copies share the storage blocks but not the writable parts (the loaded buffer, the
    // block that Add is filling). They share the line views too until either list changes, so
    // a copy of a table's list costs no memory of its own.
    TLisLin(const TLisLin& outra);
    TLisLin& operator=(const TLisLin& outra);
    TLisLin(TLisLin&& outra) noexcept;
    TLisLin& operator=(TLisLin&& outra) noexcept;

private:
    using TBloco = std::shared_ptr<const TMemoria>;

    using TVistas = std::vector<std::string_view>;

    const Colacao* colacao_;
    // Shared between copies; written only when this list alone holds it (Escreve).
    std::shared_ptr<TVistas> vistas_;
    // Every block that a line may point into, ordered by address so that the block holding a
    // line can be found by binary search.
    std::vector<TBloco> blocos_;
    std::shared_ptr<TMemoria> carregado_;
    // The block that Add copies texts into, and how much of it is used.
    std::shared_ptr<TMemoria> trecho_;
    std::size_t usado_ = 0;
    bool sorted_ = false;

    const TVistas& L() const { return *vistas_; }
    // The views, this list's own: copied first when another list shares them.
    TVistas& Escreve();
    void Substitui(TVistas linhas);
    std::string_view Guarda(std::string_view texto);
    // Splits the bytes into lines, in file order, views into the block kept as carregado_.
    void Divide(TMemoria bytes, const TTransforma* transforma, const TAvisos& avisos);
    void Carrega(TMemoria bytes, const TTransforma* transforma, const TAvisos& avisos);
    // A sorted list's load: as if each line had been added in turn.
    void OrdenaCarregadas();
    // The sort (OrdLin), on views of this list's own.
    void Ordena(TPedidoChaves* pedido);
    void Partilha(TBloco bloco);
    const TBloco* BlocoDe(std::string_view texto) const;
    // Where texto goes: false when a sorted list already holds an equal line.
    bool LugarPara(std::string_view texto, int& indice) const;
    void ChecaIndice(int i) const;
};

// A table file's bytes, read whole as LoadFromFile reads them (others may read it but not write
// it meanwhile), up to and with its first zero byte, which ends the text (nothing after it is
// read). A FIFO or device in its place is refused without waiting. "Cannot open file %s" on
// failure.
std::string LeArquivoTabela(const std::string& caminho);
// The same into a large buffer (read as LoadFromFile reads it: no copy, no zero-filling).
TMemoria LeBytesTabela(const std::string& caminho);

}  // namespace zavo
