/*
 * Checks content beyond its syntax: pictures, the names within a screen, references between
 * controls, files and screens, and which screen is visible at start. Faults come back as text, and
 * an empty result means none was found. checkNames() and checkTitle() stop at the first fault,
 * while crossCheck() goes on and collects them. crossCheck() finds controls by name, which is
 * unambiguous only once checkNames() has passed the screen. The definitions are only read, and
 * nothing is kept between calls.
 */
#include "shell/validator.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace def {

namespace {

// `mgr` must stay the first member: libjpeg hands back a pointer to it, and the handlers cast that
// to the whole struct. An empty message means no warning so far.
struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg requires that error_exit does not return. The jump lands at setjmp in pictureFault(),
// which must still be running.
void jpegFail(j_common_ptr cinfo)
{
    auto *e = reinterpret_cast<JpegErrors *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

// A warning is corrupt data that the decoder would patch over: a fault here.
void jpegWarn(j_common_ptr cinfo, int level)
{
    auto *e = reinterpret_cast<JpegErrors *>(cinfo->err);
    // Negative levels are warnings; zero and above are trace output and are ignored. Only the
    // first warning is kept, but a later fatal error overwrites it in jpegFail().
    if (level < 0 && !e->message[0]) (*cinfo->err->format_message)(cinfo, e->message);
}

}  // namespace

// Returns an empty string for a picture that passes. A fault is worded without a subject, because
// crossCheck() puts the picture's name in front.
QString pictureFault(const QByteArray &bytes, int width, int height)
{
    // The size is tested first, so that the three bytes exist before they are read.
    if (bytes.size() < 3 || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xD8 || uchar(bytes[2]) != 0xFF)
        return QStringLiteral("is not a JPEG file");
    jpeg_decompress_struct cinfo;
    JpegErrors err;
    cinfo.err = jpeg_std_error(&err.mgr);
    // jpeg_std_error() has just filled in the default handlers, so the replacements must come
    // after it. The default error_exit would end the whole program.
    err.mgr.error_exit = jpegFail;
    err.mgr.emit_message = jpegWarn;
    jpeg_create_decompress(&cinfo);
    QString fault;
    std::vector<JSAMPLE> row;  // before setjmp: the jump back must leave nothing undestroyed
    // setjmp gives 0 on the direct pass, which runs the decoding below, and non-zero when
    // jpegFail() jumps back with the message filled in.
    if (setjmp(err.jump)) {
        fault = QStringLiteral("is not a decodable JPEG: %1").arg(QString::fromLocal8Bit(err.message));
    } else {
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo, TRUE);
        // The size limit is tested before the declared size, so an oversized picture is refused
        // even when Pixels agrees with it.
        const int w = int(cinfo.image_width), h = int(cinfo.image_height);
        // The header alone, before anything is decoded.
        if (cinfo.progressive_mode || cinfo.arith_code || cinfo.data_precision != 8)
            fault = QStringLiteral("is not a baseline JPEG (sequential, Huffman-coded, 8 bits)");
        else if (w > kMaxPictureSide || h > kMaxPictureSide)
            fault = QStringLiteral("is %1×%2 pixels, more than %3 either way").arg(w).arg(h).arg(kMaxPictureSide);
        else if (w != width || h != height)
            fault = QStringLiteral("is %1×%2 pixels, but Pixels says %3×%4").arg(w).arg(h).arg(width).arg(height);
        else {
            // Every coefficient is decoded, at an eighth of the size: corrupt or missing data shows as a warning.
            cinfo.scale_num = 1;
            cinfo.scale_denom = 8;
            cinfo.dct_method = JDCT_IFAST;
            cinfo.do_fancy_upsampling = FALSE;
            jpeg_start_decompress(&cinfo);
            // The output size is known only after the start call and is that of the reduced
            // picture: 640 pixels with 3 components need 80 × 3 = 240 samples.
            row.resize(size_t(cinfo.output_width) * size_t(cinfo.output_components));
            JSAMPROW rows[1] = {row.data()};
            while (cinfo.output_scanline < cinfo.output_height) jpeg_read_scanlines(&cinfo, rows, 1);
            jpeg_finish_decompress(&cinfo);
            // Tested after finishing, since reading up to the end of the image can still raise a
            // warning.
            if (err.message[0]) fault = QStringLiteral("is not a decodable JPEG: %1").arg(QString::fromLocal8Bit(err.message));
        }
    }
    // Reached after a jump as well as after a normal pass, so the decoder's memory is released
    // either way.
    jpeg_destroy_decompress(&cinfo);
    return fault;
}

QString checkTitle(const QMap<QString, ScreenDefinition> &all)
{
    QStringList visible;
    for (const ScreenDefinition &s : all)
        if (s.visible) visible << s.file;
    if (visible.isEmpty()) return QStringLiteral("content: window: no screen is visible at start; the title screen must be");
    // The map runs in key order, so with two visible screens the later key is reported and the
    // earlier one is mentioned.
    if (visible.size() > 1)
        return QStringLiteral("%1: window: visible at start, as %2 is; only the title screen may be").arg(visible[1], visible[0]);
    return {};
}

// Names are compared without regard to case. The first pass collects them, so the parent check can
// accept a frame that stands later in the file than its child.
QString checkNames(const ScreenDefinition &s)
{
    auto fault = [](const Control &c, const QString &what) { return QStringLiteral("%1: %2").arg(c.key(), what); };
    QMap<QString, const Control *> byName;  // lower-case name -> first control
    QSet<QString> keys;
    for (const Control &c : s.controls) {
        const QString lower = c.name.toLower();
        // The window shares the controls' name space.
        if (lower == s.name.toLower()) return fault(c, "duplicate name (the window's)");
        if (const Control *other = byName.value(lower)) {
            // A name may repeat only within a control array, where both controls have an index and
            // the same kind: Opt1(0) and Opt1(1) pass, Opt1 and Opt1(1) do not.
            if (!c.index || !other->index || other->kind != c.kind)
                return fault(c, QStringLiteral("duplicate name (%1)").arg(other->key()));
            if (keys.contains(lower + '#' + QString::number(*c.index))) return fault(c, "duplicate index");
        } else {
            byName.insert(lower, &c);
        }
        // The first element is recorded too, or its repeat would go unnoticed. The '#' keeps
        // "opt1" with index 2 apart from "opt" with index 12.
        if (c.index) keys.insert(lower + '#' + QString::number(*c.index));
    }
    // Frames stand on the window: a frame inside a frame is the fault, wherever
    // it and its children stand in the file.
    for (const Control &c : s.controls)
        if (c.kind == Kind::Frame && !c.parent.isEmpty()) return fault(c, QStringLiteral("frame inside frame %1").arg(c.parent));
    for (const Control &c : s.controls) {
        if (c.parent.isEmpty()) continue;
        const Control *p = byName.value(c.parent.toLower());
        if (!p) return fault(c, QStringLiteral("missing parent %1").arg(c.parent));
        if (p->kind != Kind::Frame) return fault(c, QStringLiteral("parent %1 is not a frame").arg(c.parent));
    }
    return {};
}

QStringList crossCheck(const ScreenDefinition &s, const QMap<QString, ScreenDefinition> &all, const QString &root)
{
    QStringList faults;
    auto fault = [&](const QString &where, const QString &what) { faults << QStringLiteral("%1: %2: %3").arg(s.file, where, what); };
    auto expect = [&](const QString &where, const QString &name, Kind kind, const QString &role) {
        // An empty name means the reference is not used; whether it may be left out is decided by
        // the caller.
        if (name.isEmpty()) return;
        const Control *c = s.find(name);
        if (!c) fault(where, QStringLiteral("%1 names missing control %2").arg(role, name));
        else if (c->kind != kind) fault(where, QStringLiteral("%1 names %2, which is a %3, not a %4").arg(role, name, kindName(c->kind), kindName(kind)));
    };

    for (const Control &c : s.controls) {
        // A screen whose definition is there but broken has its own message.
        if (!c.go.isEmpty() && !all.contains(c.go) && !QFile::exists(root + "/" + c.go + "/screen.toml"))
            fault(c.key(), QStringLiteral("go names missing screen %1").arg(c.go));
        expect(c.key(), c.moves, Kind::Frame, "moves");
        // The frame stands at Top = -Value from the start only if the bar starts at 0.
        if (!c.moves.isEmpty() && c.min != 0) fault(c.key(), QStringLiteral("Min %1 on a bar that moves a frame; it must be 0").arg(c.min));
        if (!c.picture.isEmpty()) {
            QFile f(root + "/" + c.picture);
            if (!f.open(QIODevice::ReadOnly))
                fault(c.key(), QStringLiteral("missing picture %1").arg(c.picture));
            else if (const QString what = pictureFault(f.readAll(), c.pixelWidth, c.pixelHeight); !what.isEmpty())
                fault(c.key(), QStringLiteral("picture %1 %2").arg(c.picture, what));
        }
    }

    if (s.topic) {
        const TopicRoles &r = *s.topic;
        const QString w = "topic";
        // Each role carries a pointer to its TopicRoles member, so a role added to the table is
        // checked here without further code.
        for (const Role &role : roles()) {
            if (role.required && (r.*role.member).isEmpty()) fault(w, QStringLiteral("role %1 is required").arg(role.key));
            expect(w, r.*role.member, role.kind, role.key);
        }
        // The four belong together, all given or all empty. Each of the others is compared with
        // the page, and one fault covers however many are missing.
        if (r.secondPage.isEmpty() != r.secondBar.isEmpty() || r.secondPage.isEmpty() != r.nextPageButton.isEmpty()
            || r.secondPage.isEmpty() != r.prevPageButton.isEmpty())
            fault(w, "a second page needs its bar and the next-page and previous-page buttons");
    } else if (!s.questions.isEmpty()) {
        fault("question", "questions need a topic table");
    }

    QSet<int> numbers;
    for (const Question &q : s.questions) {
        // Questions without a topic were reported once above, and the label names below need the
        // topic's number.
        if (!s.topic) break;
        const QString w = QStringLiteral("question %1").arg(q.number);
        if (numbers.contains(q.number)) {
            fault(w, "given twice");
            // The repeat is skipped, so faults in the same option array are not listed twice.
            continue;
        }
        numbers.insert(q.number);
        const QString arrayName = optionArrayName(q.number);
        const QList<const Control *> elements = s.array(arrayName);
        // The right index and the wrong ones together must cover the option array exactly.
        QList<int> tied = q.wrong;
        tied.prepend(q.key);
        QList<int> have;
        for (const Control *e : elements) {
            if (e->kind != Kind::OptionButton) fault(w, QStringLiteral("%1 is not an option array").arg(arrayName));
            have << *e->index;
        }
        if (elements.isEmpty()) {
            fault(w, QStringLiteral("names missing option array %1").arg(arrayName));
            // Without elements there is nothing to compare, and the missing answer labels are not
            // reported on top.
            continue;
        }
        // Order does not count, so sorted copies are compared. Key 2 with wrong 0, 1, 3 matches
        // elements 0 to 3; wrong 0, 1, 1 does not.
        QList<int> a = tied, b = have;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b || std::adjacent_find(a.begin(), a.end()) != a.end())
            fault(w, QStringLiteral("tied indexes do not match the elements of %1").arg(arrayName));
        const int t = s.topic->number;
        expect(w, rightLabelName(t, q.number), Kind::Label, "answer key");
        // Three wrong-answer labels are looked for, numbered from 1, however many wrong indexes
        // the question lists.
        for (int k = 1; k <= 3; ++k) expect(w, wrongLabelName(t, q.number, k), Kind::Label, "wrong answer");
    }
    return faults;
}

}  // namespace def
