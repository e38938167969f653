/*
 * Holds a 1x bitmap and, on denser screens, a finer copy redrawn at the device pixel ratio with
 * every drawing. The finer copy is the one painted while its ratio still matches the screen. All
 * drawing goes through DesenhaEm, which keeps one-bit bitmaps one-bit. A text and caret kept
 * beside the bitmaps reach screen readers through a factory installed once. The keys move the
 * caret a line at a time.
 */
#include "Imagem.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "Bitmap.h"

namespace zavo {

namespace {

// The control for screen readers: a read-only document whose text is the control's, lines
// separated by line feeds (the interface's default boundaries find lines, words and
// characters in it).
class TImagemAcessivel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TImagemAcessivel(TImagem* imagem) : QAccessibleWidget(imagem, QAccessible::Document) {}

    // Hands out the text interface this class implements; every other kind goes to the widget's
    // own answer.
    void* interface_cast(QAccessible::InterfaceType tipo) override {
        if (tipo == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    // There is never a selection: both ends are 0 and the count is 0, and the setters ignore their
    // arguments.
    void selection(int, int* inicio, int* fim) const override { *inicio = *fim = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // The caret lives in the control, so a reader's move goes through DefineCursor's clamp and its
    // event.
    int cursorPosition() const override { return Imagem()->Cursor(); }
    void setCursorPosition(int posicao) override { Imagem()->DefineCursor(posicao); }
    QString text(int inicio, int fim) const override {
        const QString& t = Imagem()->Texto();
        // Clamped so any range stays inside the text: on 10 characters, (3, 99) gives characters 3
        // to 9, and (7, 2) gives fim 7 and an empty string.
        inicio = std::clamp(inicio, 0, static_cast<int>(t.size()));
        fim = std::clamp(fim, inicio, static_cast<int>(t.size()));
        return t.mid(inicio, fim - inicio);
    }
    int characterCount() const override { return static_cast<int>(Imagem()->Texto().size()); }
    // The text is not laid out on the widget, so it has no rectangles and no offset at a point
    // (-1).
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run over the whole text, with no attributes.
    QString attributes(int, int* inicio, int* fim) const override {
        *inicio = 0;
        *fim = characterCount();
        return {};
    }

private:
    // The constructor was given a TImagem, so this downcast holds.
    TImagem* Imagem() const { return static_cast<TImagem*>(widget()); }
};

// Answers only for TImagem widgets, by the class name Qt passes; nullptr leaves every other object
// to Qt's own interfaces.
QAccessibleInterface* FabricaAcessivel(const QString& classe, QObject* objeto) {
    if (classe == QLatin1String("zavo::TImagem") && objeto && objeto->isWidgetType())
        return new TImagemAcessivel(static_cast<TImagem*>(objeto));
    return nullptr;
}

// Draws on a bitmap as it stands: QPainter does not draw on one-bit images, so those are drawn
// on a colour copy and thresholded again.
void DesenhaEm(QImage& bitmap, const std::function<void(QPainter&, double)>& desenho, double escala) {
    const bool mono = Monocromatico(bitmap);
    // A colour bitmap is moved into alvo, not copied; the guard below moves it back.
    QImage alvo = mono ? bitmap.convertToFormat(QImage::Format_RGB32) : std::move(bitmap);
    // The guard runs on every exit, even when desenho throws, so the bitmap is always given back,
    // thresholded again if it was one-bit. It is declared before pintor, so the painter ends first
    // and has finished with alvo before the move.
    struct Devolve {
        QImage& alvo;
        QImage& bitmap;
        bool mono;
        ~Devolve() {
            if (mono) ParaMonocromatico(alvo);
            bitmap = std::move(alvo);
        }
    } devolve{alvo, bitmap, mono};
    QPainter pintor(&alvo);
    desenho(pintor, escala);
}

}  // namespace

TImagem::TImagem(QWidget* pai) : QWidget(pai) {
    // Installed once for the process, when the first control is made.
    static const bool instalada = [] {
        QAccessible::installFactory(FabricaAcessivel);
        return true;
    }();
    (void)instalada;
    // Not opaque: what the bitmap does not cover, or everything while there is none, is left to
    // the background behind the widget.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImagem::Esvazia() {
    imagem_ = QImage();
    fina_ = QImage();
    update();
}

QImage& TImagem::Bitmap() {
    // Made at the control's size at that moment; a later resize does not change it.
    if (imagem_.isNull()) imagem_ = ImagemBranca(width(), height());
    return imagem_;
}

void TImagem::Desenha(const std::function<void(QPainter&, double escala)>& desenho) {
    QImage& bitmap = Bitmap();
    const double razao = devicePixelRatioF();
    if (razao == 1) {
        fina_ = QImage();
    } else if (fina_.isNull() || razaoFina_ != razao) {
        // Started white, like the 1x one; what the 1x one held before is drawn again with the
        // next drawing (the sheet's texts cover their cells).
        fina_ = ImagemBranca(static_cast<int>(std::ceil(bitmap.width() * razao)),
                             static_cast<int>(std::ceil(bitmap.height() * razao)));
        razaoFina_ = razao;
    }
    // The same function draws twice, at scale 1 and then at the ratio, so it must draw the same
    // thing both times.
    DesenhaEm(bitmap, desenho, 1);
    if (!fina_.isNull()) DesenhaEm(fina_, desenho, razaoFina_);
    update();
}

void TImagem::Monocromatico() {
    ParaMonocromatico(Bitmap());
    ParaMonocromatico(fina_);
    update();
}

void TImagem::DefineTexto(const QString& texto) {
    // Equal text sends no event; a shorter text pulls the caret back so it never points past the
    // end.
    if (texto == texto_) return;
    const QString antigo = texto_;
    texto_ = texto;
    cursor_ = std::min(cursor_, static_cast<int>(texto_.size()));
    // Events are built only while an accessibility client is active; this one carries the old and
    // new text from offset 0.
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent evento(this, 0, antigo, texto_);
        QAccessible::updateAccessibility(&evento);
    }
}

void TImagem::DefineCursor(int posicao) {
    // Clamped into 0..length: -5 gives 0, and 50 on a 10-character text gives 10; an unchanged
    // caret sends no event.
    posicao = std::clamp(posicao, 0, static_cast<int>(texto_.size()));
    if (posicao == cursor_) return;
    cursor_ = posicao;
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent evento(this, cursor_);
        QAccessible::updateAccessibility(&evento);
    }
}

void TImagem::keyPressEvent(QKeyEvent* evento) {
    // The start of the line the caret is on, and of the next one (past the text at the last).
    const qsizetype anterior = cursor_ > 0 ? texto_.lastIndexOf(QLatin1Char('\n'), cursor_ - 1) : -1;
    const qsizetype inicio = anterior + 1;
    const qsizetype quebra = texto_.indexOf(QLatin1Char('\n'), cursor_);
    const bool controle = evento->modifiers() & Qt::ControlModifier;
    switch (evento->key()) {
        case Qt::Key_Down:
            // To the start of the next line (6 in the example); with no line feed ahead the caret
            // stays.
            if (quebra >= 0) DefineCursor(static_cast<int>(quebra + 1));
            break;
        case Qt::Key_Up:
            // To the start of the previous line; inicio-2 steps over the line feed ending it, so
            // the example gives -1 and then 0.
            if (inicio > 0) {
                const qsizetype acima = inicio >= 2 ? texto_.lastIndexOf(QLatin1Char('\n'), inicio - 2) : -1;
                DefineCursor(static_cast<int>(acima + 1));
            }
            break;
        case Qt::Key_Home:
            DefineCursor(controle ? 0 : static_cast<int>(inicio));
            break;
        case Qt::Key_End:
            if (controle) {
                // Ctrl+End goes to the start of the last line.
                DefineCursor(static_cast<int>(texto_.lastIndexOf(QLatin1Char('\n')) + 1));
            } else {
                DefineCursor(static_cast<int>(quebra >= 0 ? quebra : texto_.size()));
            }
            break;
        default:
            // Other keys go to QWidget, which passes them on; only the handled ones are accepted.
            QWidget::keyPressEvent(evento);
            return;
    }
    evento->accept();
}

void TImagem::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    // Drawn into a rectangle of its size divided by the ratio, which fits the widget's pixels at
    // full device resolution; with no finer bitmap, or a stale ratio, the 1x bitmap is painted.
    if (!fina_.isNull() && razaoFina_ == devicePixelRatioF()) {
        pintor.drawImage(QRectF(0, 0, fina_.width() / razaoFina_, fina_.height() / razaoFina_), fina_);
        return;
    }
    if (!imagem_.isNull()) pintor.drawImage(0, 0, imagem_);
}

}  // namespace zavo
