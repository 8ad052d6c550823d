// The GL entry points the renderer uses, loaded at run time through the
// platform's getProc (no link against libGL/libGLESv2): the same list serves
// OpenGL ES 2.0, WebGL 1 and desktop GL 2.1 (framebuffer calls fall back to EXT).
#pragma once
// Must come before the include: with it at 0, gl2.h still gives the types, constants and PFNGL
// pointer typedefs but declares no functions, so a direct glClear() fails to compile instead of
// asking for a library at link time.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

namespace plat {

// Each entry pairs a pointer type with a GL name stripped of its "gl", and the list is expanded
// twice: into the members below and into the lookups in GlApi::load. X(PFNGLCLEARPROC, Clear)
// gives a member Clear, filled from "glClear" or, if that comes back null, "glClearEXT". A new
// entry therefore becomes required too, since one failed lookup makes load return false.
#define MPG_GL_FUNCS(X)                                                                      \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture) X(PFNGLATTACHSHADERPROC, AttachShader)         \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation) X(PFNGLBINDBUFFERPROC, BindBuffer)   \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer) X(PFNGLBINDTEXTUREPROC, BindTexture)       \
    X(PFNGLBLENDFUNCPROC, BlendFunc) X(PFNGLBUFFERDATAPROC, BufferData)                     \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus) X(PFNGLCLEARPROC, Clear)    \
    X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCOMPILESHADERPROC, CompileShader)             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(PFNGLCREATESHADERPROC, CreateShader)         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers) \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram) X(PFNGLDELETESHADERPROC, DeleteShader)         \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures) X(PFNGLDISABLEPROC, Disable)                 \
    X(PFNGLDRAWELEMENTSPROC, DrawElements) X(PFNGLENABLEPROC, Enable)                       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) X(PFNGLFINISHPROC, Finish) \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D) X(PFNGLGENBUFFERSPROC, GenBuffers) \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers) X(PFNGLGENTEXTURESPROC, GenTextures)       \
    X(PFNGLGETERRORPROC, GetError) X(PFNGLGETINTEGERVPROC, GetIntegerv)                     \
    X(PFNGLGETSTRINGPROC, GetString)                                                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) X(PFNGLGETPROGRAMIVPROC, GetProgramiv) \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLGETSHADERIVPROC, GetShaderiv)     \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation) X(PFNGLLINKPROGRAMPROC, LinkProgram) \
    X(PFNGLPIXELSTOREIPROC, PixelStorei) X(PFNGLREADPIXELSPROC, ReadPixels)                 \
    X(PFNGLSCISSORPROC, Scissor) X(PFNGLSHADERSOURCEPROC, ShaderSource)                     \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(PFNGLTEXPARAMETERIPROC, TexParameteri)             \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D) X(PFNGLUNIFORM1IPROC, Uniform1i)               \
    X(PFNGLUNIFORM4FPROC, Uniform4f) X(PFNGLUSEPROGRAMPROC, UseProgram)                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) X(PFNGLVIEWPORTPROC, Viewport)

// Pointers are null until load fills them in list order. It stops at the first failure, so later
// members keep their previous values.
struct GlApi {
// The semicolon belongs in the macro because the list separates its entries with spaces only.
#define MPG_GL_MEMBER(type, name) type name = nullptr;
    MPG_GL_FUNCS(MPG_GL_MEMBER)
#undef MPG_GL_MEMBER
    // Loads every entry point; false (naming the first missing one) if any is absent.
    bool load(void* (*getProc)(const char*), const char** missing);
};

}  // namespace plat
