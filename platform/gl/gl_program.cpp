/*
 * Builds the GL program that draws pictures, either from a stored driver binary or by compiling
 * the two shader sources below. buildPictureProgram tries the file first: decodeProgramFile checks
 * its bytes against the maker string, then the driver has the last word through the link status.
 * When either says no, compileAndLink builds from source, and the new binary is encoded and handed
 * back as bytes. Nothing here writes that file during the build; the caller passes the bytes to
 * storeProgramFile later. The GL calls need a current context, while encoding, decoding and
 * storing need none.
 */
#include "platform/gl/gl_program.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "platform/gl/gl_api.h"

namespace plat {
namespace {

// uProj.xy scales and uProj.zw shifts. The renderer passes (2/width, 2/height, -1, -1), so on a
// design 800 wide x = 0 lands at -1, 400 at 0 and 800 at 1.
const char* kVertexSrc = R"(
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aColor;
uniform vec4 uProj;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

const char* kFragmentSrc = R"(
uniform sampler2D uTex;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTex, vUV) * vColor;
}
)";

// GLSL ES gives fragment shaders no default float precision, so without this block the varyings
// there would not compile. A #version line must come before any other code, which is why the
// header is the first source string.
const char* kEsHeader =
    "#version 100\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\n"
    "precision mediump float;\n#endif\n";
const char* kDesktopHeader = "#version 120\n";

// GL_OES_get_program_binary's names (the same numbers as GL 4.1's).
constexpr GLenum kProgramBinaryLength = 0x8741;
constexpr GLenum kNumProgramBinaryFormats = 0x87FE;
using GetProgramBinaryFn = void(GL_APIENTRY*)(GLuint, GLsizei, GLsizei*, GLenum*, void*);
using ProgramBinaryFn = void(GL_APIENTRY*)(GLuint, GLenum, const void*, GLint);

constexpr char kMagic[8] = {'M', 'P', 'G', 'P', 'R', 'O', 'G', '1'};
constexpr size_t kMaxMakerBytes = 4096;
constexpr size_t kMaxBinaryBytes = size_t(16) << 20;

// Both constants and the xor-then-multiply order are part of the file format: change one and files
// already stored fail their checksum.
uint64_t fnv1a(const uint8_t* p, size_t n, uint64_t h = 1469598103934665603ull) {
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Lowest byte first whatever the CPU's own order, so 0x01020304 is stored as 04 03 02 01; get
// reads it back the same way.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void put64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
uint64_t get(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t(p[i]) << (8 * i);
    return v;
}

// True when a shader compiled or a program linked; else the driver's reason goes to the log.
template <class Getiv, class GetLog>
bool succeeded(GLuint id, GLenum status, Getiv getiv, GetLog getLog, const char* what) {
    // Starts at 0 so that a query which fails and writes nothing counts as a failure.
    GLint ok = 0;
    getiv(id, status, &ok);
    if (ok) return true;
    char log[1024] = {0};
    getLog(id, GLsizei(sizeof log - 1), nullptr, log);
    eng::logLine("gl: %s: %s", what, log);
    return false;
}

GLuint compile(GlApi& gl, GLenum type, const char* header, const char* body) {
    GLuint s = gl.CreateShader(type);
    const char* src[2] = {header, body};
    gl.ShaderSource(s, 2, src, nullptr);
    gl.CompileShader(s);
    if (succeeded(s, GL_COMPILE_STATUS, gl.GetShaderiv, gl.GetShaderInfoLog, "shader does not compile")) return s;
    gl.DeleteShader(s);
    return 0;
}

GLuint compileAndLink(GlApi& gl, const char* header) {
    // Both shaders are compiled before either result is checked, so one run logs the errors of
    // both.
    GLuint vs = compile(gl, GL_VERTEX_SHADER, header, kVertexSrc);
    GLuint fs = compile(gl, GL_FRAGMENT_SHADER, header, kFragmentSrc);
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        if (fs) gl.DeleteShader(fs);
        return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    // Slots take effect only at link time, so they must be bound before LinkProgram. The renderer
    // sets up its vertex pointers at 0, 1 and 2 and relies on these matching.
    gl.BindAttribLocation(program, kAttribPos, "aPos");
    gl.BindAttribLocation(program, kAttribUV, "aUV");
    gl.BindAttribLocation(program, kAttribColor, "aColor");
    gl.LinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program, so this is
    // right whether or not the link succeeded.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    if (succeeded(program, GL_LINK_STATUS, gl.GetProgramiv, gl.GetProgramInfoLog, "program does not link")) return program;
    gl.DeleteProgram(program);
    return 0;
}

// Errors a query left (a driver without binaries refuses their names), so that
// later checks see their own. A few at most: a lost context keeps reporting one.
void clearErrors(GlApi& gl) {
    for (int i = 0; i < 8 && gl.GetError() != GL_NO_ERROR; ++i) {
    }
}

std::string glString(GlApi& gl, GLenum name) {
    const char* s = reinterpret_cast<const char*>(gl.GetString(name));
    return s ? s : "";
}

}  // namespace

// Layout: magic (8), maker size (4), maker, format (4), binary size (4), checksum (8), binary. A
// 100-byte maker and a 1000-byte binary give 1128 bytes. The checksum covers the binary alone,
// since the maker is compared in full on reading. Any change of layout needs a new magic.
std::vector<uint8_t> encodeProgramFile(const std::string& maker, const ProgramBinary& binary) {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    put32(out, uint32_t(maker.size()));
    out.insert(out.end(), maker.begin(), maker.end());
    put32(out, binary.format);
    put32(out, uint32_t(binary.bytes.size()));
    put64(out, fnv1a(binary.bytes.data(), binary.bytes.size()));
    out.insert(out.end(), binary.bytes.begin(), binary.bytes.end());
    return out;
}

std::optional<ProgramBinary> decodeProgramFile(const std::vector<uint8_t>& file, const std::string& maker,
                                               std::string& why) {
    const uint8_t* p = file.data();
    size_t left = file.size();
    // Hands out the next n bytes and moves on, or returns null and moves nothing when fewer
    // remain.
    auto take = [&](size_t n) -> const uint8_t* {
        if (left < n) return nullptr;
        const uint8_t* at = p;
        p += n;
        left -= n;
        return at;
    };
    const uint8_t* magic = take(sizeof kMagic);
    if (!magic || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        // A short file that matches the magic as far as it goes, such as the five bytes MPGPR, is
        // a truncated one rather than a foreign one.
        why = file.size() < sizeof kMagic && std::memcmp(file.data(), kMagic, file.size()) == 0 ? "is cut short"
                                                                                                : "is not a program file";
        return std::nullopt;
    }
    const uint8_t* makerSize = take(4);
    const size_t makerBytes = makerSize ? size_t(get(makerSize, 4)) : 0;
    // The size comes from the file, so it is held to the limit before it is used.
    const uint8_t* makerText = makerSize && makerBytes <= kMaxMakerBytes ? take(makerBytes) : nullptr;
    const uint8_t* head = makerText ? take(16) : nullptr;
    if (!head) {
        why = makerSize && makerBytes > kMaxMakerBytes ? "is damaged" : "is cut short";
        return std::nullopt;
    }
    // Checked ahead of the binary, so after a driver update the log names the real cause.
    if (std::string(reinterpret_cast<const char*>(makerText), makerBytes) != maker) {
        why = "was made by another driver or for another program";
        return std::nullopt;
    }
    ProgramBinary b;
    b.format = uint32_t(get(head, 4));
    const size_t size = size_t(get(head + 4, 4));
    const uint64_t sum = get(head + 8, 8);
    if (size > kMaxBinaryBytes || size == 0) {
        why = "is damaged";
        return std::nullopt;
    }
    if (left < size) {
        why = "is cut short";
        return std::nullopt;
    }
    // Bytes left over after the binary count as damage too: the file must end exactly where the
    // binary does.
    if (left > size || fnv1a(p, size) != sum) {
        why = "is damaged";
        return std::nullopt;
    }
    b.bytes.assign(p, p + size);
    return b;
}

// A binary is good for the driver that made it, in its version, and this very source only.
std::string pictureProgramMaker(GlApi& gl, bool desktopGL) {
    return glString(gl, GL_VENDOR) + "\n" + glString(gl, GL_RENDERER) + "\n" + glString(gl, GL_VERSION) + "\n" +
           (desktopGL ? kDesktopHeader : kEsHeader) + kVertexSrc + kFragmentSrc;
}

ProgramBuild buildPictureProgram(GlApi& gl, bool desktopGL, void* (*getProc)(const char*),
                                 const std::string& programFile) {
    const char* header = desktopGL ? kDesktopHeader : kEsHeader;
    ProgramBuild out;
    GetProgramBinaryFn getBinary = nullptr;
    ProgramBinaryFn loadBinary = nullptr;
    GLint formats = 0;
    if (!programFile.empty() && getProc) {
        getBinary = reinterpret_cast<GetProgramBinaryFn>(getProc(desktopGL ? "glGetProgramBinary" : "glGetProgramBinaryOES"));
        loadBinary = reinterpret_cast<ProgramBinaryFn>(getProc(desktopGL ? "glProgramBinary" : "glProgramBinaryOES"));
        // Stays at 0 when an entry point is missing, which leads to the plain compile below with
        // no file read or stored.
        if (getBinary && loadBinary) gl.GetIntegerv(kNumProgramBinaryFormats, &formats);
        clearErrors(gl);
    }
    if (formats <= 0) {  // the driver keeps no binaries (Mesa's, with its shader cache off)
        out.program = compileAndLink(gl, header);
        return out;
    }
    const std::string maker = pictureProgramMaker(gl, desktopGL);
    std::string why;
    struct stat st {};
    // A missing file is normal on a first launch and gets its own wording. The read limit below
    // adds 64 bytes to the two maximum sizes, enough for the 28 bytes of fixed fields.
    if (::stat(programFile.c_str(), &st) != 0 && errno == ENOENT) {
        why = "is not there yet";
    } else if (auto file = eng::FileFinder::readFile(programFile, kMaxBinaryBytes + kMaxMakerBytes + 64)) {
        if (auto binary = decodeProgramFile(*file, maker, why)) {
            GLuint program = gl.CreateProgram();
            loadBinary(program, binary->format, binary->bytes.data(), GLint(binary->bytes.size()));
            // A driver may turn down a binary even when the maker matches, and reports that as a
            // failed link.
            GLint ok = 0;
            gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
            clearErrors(gl);
            if (ok) {
                out.program = program;
                out.fromFile = true;
                return out;
            }
            gl.DeleteProgram(program);
            why = "is refused by the driver";
        }
    } else {
        why = "cannot be read";
    }
    eng::logLine("gl: program file %s %s; compiling the program from source", programFile.c_str(), why.c_str());
    out.program = compileAndLink(gl, header);
    if (!out.program) return out;
    GLint length = 0;
    gl.GetProgramiv(out.program, kProgramBinaryLength, &length);
    ProgramBinary binary;
    if (length > 0 && size_t(length) <= kMaxBinaryBytes) {
        binary.bytes.resize(size_t(length));
        GLsizei got = 0;
        GLenum format = 0;
        getBinary(out.program, length, &got, &format, binary.bytes.data());
        binary.format = format;
        // got stays 0 if the driver writes nothing, which empties the vector, so no file is
        // offered for storing.
        binary.bytes.resize(size_t(std::clamp<GLsizei>(got, 0, length)));
    }
    clearErrors(gl);
    if (!binary.bytes.empty()) out.fileToStore = encodeProgramFile(maker, binary);
    else eng::logLine("gl: the driver hands out no binary of the program; %s stays as it is", programFile.c_str());
    return out;
}

bool storeProgramFile(const std::string& path, const std::vector<uint8_t>& file) {
    const size_t slash = path.rfind('/');
    // Only the last folder is made: for a/b/c it is a/b, and a must already exist. A bare name or
    // a file directly under the root needs no folder.
    if (slash != std::string::npos && slash > 0) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            eng::logLine("gl: cannot make %s for the program file: %s", folder.c_str(), std::strerror(errno));
            return false;
        }
    }
    return eng::FileFinder::writeFileAtomic(path, file.data(), file.size());
}

}  // namespace plat
