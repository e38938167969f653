/*
 * Turns the classic edit mask into Qt's input mask and into a table, posicoes_, with one entry for
 * each shown character. The validator, Text and the typing code all read that table by position.
 * Typing goes through keyPressEvent: OnKeyPress may change or drop a character, then Digita jumps
 * over literals and refuses characters that the next input position cannot take, and only then
 * does Qt handle the key. Pasted text and input method text go through the same path by way of
 * DigitaTexto and PoeTexto. saidaPendente_ records that OnExit is owed: entering, editing or
 * putting text sets it, and Sai clears it.
 */
#include "MaskEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

#include "Texto.h"

namespace zavo {

namespace {

// The three parts of a classic mask; a mask with no ';' keeps literals saved and uses '_' as the
// blank.
struct Partes {
    std::string figura;
    bool salvaLiterais = true;
    char branco = '_';
};

// Splits at the first two semicolons: "00/00;0;*" gives picture "00/00", salvaLiterais false (only
// a part of exactly "0" turns it off) and blank '*'; "00/00;0" keeps '_', and a third part longer
// than one character gives only its first.
Partes Separa(const std::string& mascara) {
    Partes p;
    const auto a = mascara.find(';');
    p.figura = mascara.substr(0, a);
    if (a == std::string::npos) return p;
    const auto b = mascara.find(';', a + 1);
    const std::string salva = mascara.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    p.salvaLiterais = salva != "0";
    if (b != std::string::npos && b + 1 < mascara.size()) p.branco = mascara[b + 1];
    return p;
}

// Qt's mask characters, which a literal of the classic mask must escape.
bool EspecialQt(char c) {
    return std::string_view("AaNnXx90Dd#HhBb><!\\[]{}").find(c) != std::string_view::npos;
}

}  // namespace

// Any position character not listed, such as 'C', 'c' or a literal, takes any character.
bool CabeNaPosicao(char posicao, QChar c) {
    const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    switch (posicao) {
        case '0':
        case '9':
            return digito;
        case '#':
            return digito || c == QLatin1Char('+') || c == QLatin1Char('-');
        case 'L':
        case 'l':
            return c.isLetter();
        case 'A':
        case 'a':
            return c.isLetter() || digito;
        default:
            return true;
    }
}

// Checks every position of the shown text, whatever put it there (typing, pasting, dropping).
class TValidadorMascara : public QValidator {
public:
    explicit TValidadorMascara(TMaskEdit* campo) : QValidator(campo), campo_(campo) {}

    // Blanks and spaces pass at input positions, so a partly filled field stays acceptable;
    // characters beyond the table are not checked.
    State validate(QString& texto, int&) const override {
        const auto& p = campo_->posicoes_;
        for (int i = 0; i < texto.size() && i < static_cast<int>(p.size()); ++i) {
            if (p[i].literal || texto.at(i) == campo_->branco_ || texto.at(i) == QLatin1Char(' ')) continue;
            if (!CabeNaPosicao(CaractereCp1252(p[i].caractere), texto.at(i))) return Invalid;
        }
        return Acceptable;
    }

private:
    TMaskEdit* campo_;
};

TMaskEdit::TMaskEdit(QWidget* pai) : TCampoColagem(pai) {
    // Only user edits mark an exit as pending, since Qt does not emit textEdited for text set by
    // code.
    connect(this, &QLineEdit::textEdited, this, [this] { saidaPendente_ = true; });
}

// The classic notation and Qt's swap the meanings of '0' and '9' (required versus optional digit),
// so "00/99" becomes "99/00"; literals that Qt would read as mask characters get a backslash.
QString TMaskEdit::MascaraQt(const std::string& mascara) {
    const std::string& figura = Separa(mascara).figura;
    std::string qt;
    for (std::size_t i = 0; i < figura.size(); ++i) {
        const char c = figura[i];
        switch (c) {
            case '0':
                qt += '9';
                break;
            case '9':
                qt += '0';
                break;
            case 'L':
                qt += 'A';
                break;
            case 'l':
                qt += 'a';
                break;
            case 'A':
                qt += 'N';
                break;
            case 'a':
                qt += 'n';
                break;
            case 'C':
                qt += 'X';
                break;
            case 'c':
                qt += 'x';
                break;
            case '#':
                qt += '#';
                break;
            case '!':
                break;  // blank trimming: no counterpart, the text keeps its width
            case '<':
                // "<>" ends case conversion in the classic notation, which Qt writes as '!'.
                if (i + 1 < figura.size() && figura[i + 1] == '>') {
                    qt += '!';
                    ++i;
                } else {
                    qt += '<';
                }
                break;
            case '>':
                qt += '>';
                break;
            // A lone backslash at the end of the picture adds nothing.
            case '\\':
                if (i + 1 < figura.size()) {
                    ++i;
                    if (EspecialQt(figura[i])) qt += '\\';
                    qt += figura[i];
                }
                break;
            default:
                if (EspecialQt(c)) qt += '\\';
                qt += c;
        }
    }
    return ParaQString(qt);
}

void TMaskEdit::SetEditMask(const std::string& mascara) {
    mascara_ = mascara;
    const Partes p = Separa(mascara);
    salvaLiterais_ = p.salvaLiterais;
    branco_ = ParaQString(std::string(1, p.branco)).at(0);
    posicoes_.clear();
    const std::string& f = p.figura;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        // Case markers take no position, so the table keeps one entry for each character that Qt's
        // mask shows.
        if (c == '!' || c == '>' || c == '<') continue;
        if (c == '\\') {
            if (++i < f.size()) posicoes_.push_back({true, ParaQString(std::string(1, f[i])).at(0)});
            continue;
        }
        const bool entrada = std::string_view("0L9lAaCc#").find(c) != std::string_view::npos;
        posicoes_.push_back({!entrada, ParaQString(std::string(1, c)).at(0)});
    }
    if (mascara.empty()) {
        setInputMask(QString());
        setValidator(nullptr);
        return;
    }
    // Qt's mask takes the blank after its own ';'; a validator is made only when the field has
    // none.
    setInputMask(MascaraQt(mascara) + QLatin1Char(';') + branco_);
    if (!validator()) setValidator(new TValidadorMascara(this));
}

std::string TMaskEdit::Text() const {
    if (posicoes_.empty()) return DeQString(text());
    const QString mostrado = displayText();
    QString campo;
    for (int i = 0; i < mostrado.size() && i < static_cast<int>(posicoes_.size()); ++i) {
        if (posicoes_[i].literal) {
            if (salvaLiterais_) campo += mostrado.at(i);
        } else {
            // Example: mask "00/00;0;_" showing "12/3_" gives "123 ": the literal is left out and
            // the empty position becomes a space.
            campo += mostrado.at(i) == branco_ ? QLatin1Char(' ') : mostrado.at(i);
        }
    }
    return DeQString(campo);
}

void TMaskEdit::SetText(const std::string& texto) {
    // An equal text leaves the field untouched.
    if (Text() == texto) return;
    const int cursor = cursorPosition();
    if (posicoes_.empty()) {
        setText(ParaQString(texto));
    } else {
        // Qt packs a text put with blanks; the blank character keeps each position empty.
        QString q = ParaQString(texto);
        for (auto& c : q)
            if (c == QLatin1Char(' ')) c = branco_;
        setText(q);
    }
    // Clamped because the new text may be shorter than the old caret position.
    setCursorPosition(std::min(cursor, static_cast<int>(displayText().size())));
}

void TMaskEdit::keyPressEvent(QKeyEvent* evento) {
    if (TeclaDeColar(evento)) return;
    const QString t = evento->text();
    // Only a single printable character without Ctrl or Alt counts as typing; shortcuts and
    // editing keys go straight to QLineEdit.
    const bool caractere =
        t.size() == 1 && t.at(0).isPrint() && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!caractere) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    char c = CaractereCp1252(t.at(0));
    if (OnKeyPress && c != '\0') {
        const char antes = c;
        OnKeyPress(c);
        if (c == '\0') {
            evento->accept();
            return;
        }
        if (c != antes) {
            const QString novo = ParaQString(std::string(1, c));
            // A changed character is sent as a new event whose key code is its upper case, as Qt
            // gives for letter keys; the new event's acceptance is copied back.
            QKeyEvent trocado(evento->type(), novo.at(0).toUpper().unicode(), evento->modifiers(), novo,
                              evento->isAutoRepeat(), static_cast<quint16>(evento->count()));
            Digita(&trocado);
            evento->setAccepted(trocado.isAccepted());
            return;
        }
    }
    Digita(evento);
}

void TMaskEdit::Digita(QKeyEvent* evento) {
    const QString t = evento->text();
    if (!posicoes_.empty() && !isReadOnly()) {
        // A literal of the mask typed at or before its place moves the caret just past it,
        // leaving what stands in between (a selection is emptied first).
        const QChar q = t.at(0);
        // Example: mask "00/00" with the caret at 1 after typing "1"; typing '/' finds the literal
        // at 2 and moves the caret to 3, leaving position 1 blank.
        const int inicio = hasSelectedText() ? selectionStart() : cursorPosition();
        for (int i = inicio; i < static_cast<int>(posicoes_.size()); ++i) {
            if (!posicoes_[i].literal || posicoes_[i].caractere != q) continue;
            if (hasSelectedText()) del();
            setCursorPosition(i + 1);
            evento->accept();
            return;
        }
        // The character goes to the first input position from the caret on, past literals.
        for (int i = inicio; i < static_cast<int>(posicoes_.size()); ++i) {
            if (posicoes_[i].literal) continue;
            // A character the first input position cannot take (a letter at a '0') is refused, and
            // the event is accepted so that nothing else handles it.
            if (!CabeNaPosicao(CaractereCp1252(posicoes_[i].caractere), q)) {
                evento->accept();
                return;
            }
            break;
        }
    }
    QLineEdit::keyPressEvent(evento);
}

void TMaskEdit::DigitaTexto(const QString& texto) {
    if (isReadOnly()) return;
    for (const QChar c : texto) {
        if (!c.isPrint()) continue;
        // Each character goes through keyPressEvent, so OnKeyPress and the literal jumps apply as
        // they do to typing.
        QKeyEvent tecla(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        keyPressEvent(&tecla);
    }
}

void TMaskEdit::PoeTexto(const QString& texto) {
    DigitaTexto(texto);
    saidaPendente_ = true;
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* evento) {
    // A committed text (a compose sequence, an input method) is typing too.
    if (posicoes_.empty() || !evento->preeditString().isEmpty() || evento->commitString().isEmpty() ||
        evento->replacementLength() != 0) {
        QLineEdit::inputMethodEvent(evento);
        return;
    }
    PoeTexto(evento->commitString());
    evento->accept();
}

void TMaskEdit::TerminaEdicao() {
    if (saidaPendente_) Sai();
}

void TMaskEdit::Sai() {
    saidaPendente_ = false;
    if (OnExit) OnExit();
}

void TMaskEdit::focusInEvent(QFocusEvent* evento) {
    QLineEdit::focusInEvent(evento);
    saidaPendente_ = true;
}

void TMaskEdit::focusOutEvent(QFocusEvent* evento) {
    QLineEdit::focusOutEvent(evento);
    // Only a move to another control counts, not the window losing the focus.
    if (evento->reason() != Qt::ActiveWindowFocusReason && evento->reason() != Qt::PopupFocusReason) Sai();
}

}  // namespace zavo
