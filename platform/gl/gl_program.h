// The one program every picture is drawn with: positions in design units
// mapped to clip space by uProj, a picture times a per-vertex colour.
//
// Compiling it is most of a launch's GL work before the first frame (the
// driver's shader compiler starts up on the first shader of the process). Where
// the driver can hand out a linked program's binary (GL_OES_get_program_binary,
// or GL 4.1 on the desktop), it is kept in a file for the next launch. Only the
// same driver, in the same version, for the same program, takes it back; a file
// that is missing, cut short, damaged or made by anything else costs a log line
// and a compile from source, and is replaced.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct GlApi;

// Attribute slots the program is linked with.
enum GlAttrib : uint32_t { kAttribPos = 0, kAttribUV = 1, kAttribColor = 2 };

struct ProgramBinary {
    uint32_t format = 0;  // the driver's own binary format number
    std::vector<uint8_t> bytes;
};

// A program file's bytes: the binary with what it was made by (`maker`: the
// driver's names and version and the program's source) and a checksum.
std::vector<uint8_t> encodeProgramFile(const std::string& maker, const ProgramBinary& binary);
// The binary a program file holds when `maker` made it; otherwise nothing, and
// `why` says what is wrong with the file, for the log.
std::optional<ProgramBinary> decodeProgramFile(const std::vector<uint8_t>& file, const std::string& maker,
                                               std::string& why);

// What a program file must have been made by to be taken back here: the
// current context's driver names and version, and the program's source.
std::string pictureProgramMaker(GlApi& gl, bool desktopGL);

struct ProgramBuild {
    uint32_t program = 0;             // 0: the driver refuses the program (logged)
    bool fromFile = false;            // taken from the program file, not compiled
    std::vector<uint8_t> fileToStore;  // a new program file for programFile, when it needs one
};

// Compiles and links the program in the current context (desktopGL: GL 2.1's
// GLSL 1.20 instead of GL ES 2.0's GLSL ES 1.00), or takes it from programFile
// (empty: none; getProc finds the binary entry points). The caller stores
// fileToStore (storeProgramFile), off the frame if it likes.
ProgramBuild buildPictureProgram(GlApi& gl, bool desktopGL, void* (*getProc)(const char*) = nullptr,
                                 const std::string& programFile = {});
// Puts a program file in place whole (its folder made, private, if missing); false with a log line.
bool storeProgramFile(const std::string& path, const std::vector<uint8_t>& file);

}  // namespace plat
