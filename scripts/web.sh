#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ (index.html, the module
# and the asset packs): installs emscripten and chromium from Debian when they
# are missing, builds the libraries the game links (SDL2, SDL2_ttf, SDL2_mixer,
# HarfBuzz, FreeType, zlib, pugixml, nlohmann-json, stb) from Debian's source
# packages into build-web/prefix once, then the game.
#   scripts/web.sh            build the site
#   scripts/web.sh --serve    build it, then serve it on 127.0.0.1 (MPG_WEB_PORT, default 8780),
#                             its files compressed as a static host sends them
#   scripts/web.sh --test     build it, then run the browser tests in headless chromium
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
out="$root/build-web"
prefix="$out/prefix"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
mode="${1:-}"
mkdir -p "$out/logs"

t0=$(date +%s)
step() {  # step NAME COMMAND...: runs quietly into logs/NAME.log, shows the tail on failure
    local name=$1 t
    shift
    t=$(date +%s)
    if ! "$@" >"$out/logs/$name.log" 2>&1; then
        echo "web: $name failed (log: $out/logs/$name.log)" >&2
        tail -30 "$out/logs/$name.log" >&2
        exit 1
    fi
    echo "web: $name ($(($(date +%s) - t)) s)"
}

# 1. Debian packages: the compiler, the browser the tests drive, source-package
# tools, the fonts the site's font packs are cut from (with fontTools), and the
# compressors of the site's gzip and brotli copies; PIL makes the rooms' stand-ins.
need=()
for p in emscripten chromium ninja-build cmake pkg-config dpkg-dev python3 python3-pil fonttools gzip brotli \
         fonts-noto-core fonts-noto-cjk fonts-liberation2 fonts-comfortaa; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
# Node may come from elsewhere; what counts is a node (20 or later, for
# Playwright) and npm on the PATH.
command -v node >/dev/null && command -v npm >/dev/null || need+=(nodejs npm)
if ((${#need[@]})); then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    echo "web: installing ${need[*]}"
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null
fi

# emcc needs Debian's acorn; pkg-config must see only the prefix.
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=
# Optimised for size and speed alike, without -O3's longer compile.
opt="-O2"

# 2. The libraries, from Debian's source packages (the versions Debian 12 ships),
# fetched through a private APT setup that reads this machine's own sources.
if [ ! -f "$prefix/.complete" ]; then
    src="$out/deps/src"
    mkdir -p "$src" "$out/deps/build"
    if [ ! -f "$src/.fetched" ]; then
        apt="$out/deps/apt"
        mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$apt/parts/src.sources"
        fi
        if [ -f /etc/apt/sources.list ]; then
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/parts/src.list"
        fi
        printf 'Dir::Etc::sourcelist "/dev/null";\nDir::Etc::sourceparts "%s";\nDir::State::lists "%s";\nDir::Cache "%s";\n' \
            "$apt/parts" "$apt/lists" "$apt/cache" >"$apt/apt.conf"
        step sources-index env APT_CONFIG="$apt/apt.conf" apt-get update
        # Pinned to what was built and tested; FreeType takes Debian 12's current security update.
        step sources-fetch bash -c "cd '$src' && APT_CONFIG='$apt/apt.conf' apt-get source --only-source \
            libsdl2=2.26.5+dfsg-1 libsdl2-ttf=2.20.1+dfsg-2 libsdl2-mixer=2.6.2+dfsg-2 harfbuzz=6.0.0+dfsg-3 \
            freetype zlib=1:1.2.13.dfsg-1 pugixml=1.13-0.2 nlohmann-json3=3.11.2-2 libstb=0.0~git20220908.8b5f1f3+ds-1"
        touch "$src/.fetched"
    fi
    dir() { find "$src" -maxdepth 1 -type d -name "$1" | head -1; }
    cflags="$opt -DNDEBUG"
    cm=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=$cflags" "-DCMAKE_CXX_FLAGS_RELEASE=$cflags"
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DBUILD_SHARED_LIBS=OFF)
    lib() {  # lib NAME SOURCE-DIR CMAKE-OPTIONS...
        local n=$1 s=$2
        shift 2
        step "$n-configure" emcmake cmake "${cm[@]}" -S "$s" -B "$out/deps/build/$n" "$@"
        step "$n-build" cmake --build "$out/deps/build/$n" -j "$jobs"
        step "$n-install" cmake --install "$out/deps/build/$n"
    }
    # zlib's CMake wants win32/, which the Debian source drops; its configure works.
    zl="$(dir 'zlib-*')"
    step zlib bash -c "cd '$zl' && CFLAGS='$cflags' emconfigure ./configure --static --prefix='$prefix' && \
        emmake make -j$jobs libz.a && emmake make install"
    # SDL2's configure asks emscripten's C library some 160 questions, one emcc run
    # each; for the pinned SDL2 and Debian 12's emscripten the answers are recorded.
    sdl2="$(dir 'libsdl2-2*')"
    sdl2_checks=()
    emcc_version="$(emcc --version 2>/dev/null || true)"
    if [ "${MPG_WEB_FULL_CONFIGURE:-0}" != "1" ] && [ "$(basename "$sdl2")" = "libsdl2-2.26.5+dfsg" ] &&
        [[ "$emcc_version" == *") 3.1.6 ("* ]]; then
        sdl2_checks=(-C "$root/cmake/web/sdl2-emscripten-3.1.6-checks.cmake")
    fi
    # Only what the game uses: video, events, audio and timers.
    lib sdl2 "$sdl2" "${sdl2_checks[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
        -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF \
        -DSDL_FILE=ON -DSDL_LOCALE=OFF -DSDL_MISC=OFF
    lib freetype "$(dir 'freetype-*')" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    lib harfbuzz "$(dir 'harfbuzz-*')" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
        -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_TESTS=OFF
    lib ttf "$(dir 'libsdl2-ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
    # The game's sounds are MP3 (SDL_mixer's own dr_mp3) and WAV.
    lib mixer "$(dir 'libsdl2-mixer-*')" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
        -DSDL2MIXER_WAVE=ON
    lib pugixml "$(dir 'pugixml-*')" -DPUGIXML_BUILD_TESTS=OFF
    lib nlohmann "$(dir 'nlohmann-json3-*')" -DJSON_BuildTests=OFF -DJSON_Install=ON
    # From stb only the image reader and writer.
    stb="$(dir 'libstb-*')"
    so=(CC=emcc AR=emar "CFLAGS=$cflags" MULTIARCH=wasm32 PREFIX="$prefix" LIBDIR=lib "OBJS=stb_image.o stb_image_write.o")
    step stb bash -c "emmake make -C '$stb' -j$jobs ${so[*]@Q} libstb.a stb.pc && \
        emmake make -C '$stb' ${so[*]@Q} install-static install-header"
    # Static SDL2_ttf and SDL2_mixer install no pkg-config files.
    for m in "SDL2_ttf 2.20.1 sdl2 harfbuzz freetype2" "SDL2_mixer 2.6.2 sdl2"; do
        set -- $m
        n=$1 v=$2
        shift 2
        printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\nName: %s\nDescription: %s\nVersion: %s\nRequires: %s\nLibs: -L${libdir} -l%s\nCflags: -I${includedir}/SDL2\n' \
            "$prefix" "$n" "$n" "$v" "$*" "$n" >"$prefix/lib/pkgconfig/$n.pc"
    done
    touch "$prefix/.complete"
    echo "web: libraries ready in $prefix ($(($(date +%s) - t0)) s)"
fi

# 3. The game, through the same CMake files as the desktop build.
game="$out/game"
if [ ! -f "$game/build.ninja" ]; then
    step game-configure emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_C_FLAGS_RELEASE=$opt -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=$opt -DNDEBUG" \
        "-DCMAKE_EXE_LINKER_FLAGS_RELEASE=$opt" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DMPG_BUILD_TESTS=OFF -DMPG_BUILD_BENCH=OFF -DMPG_ASSETS_DIR=/assets
fi
step game-build cmake --build "$game" -j "$jobs" --target moonpetal-glow

# 4. The site: the page, the module and the packs (Debian's python has its fontTools).
py=/usr/bin/python3
[ -x "$py" ] || py=python3
step site "$py" "$root/platform/web/make_site.py" \
    --root "$root" --module "$game/platform" --cache "$out/font-cache" --out "$out/site"
grep '^make_site:' "$out/logs/site.log" | sed 's/^make_site/web/'
echo "web: site ready in $out/site ($(($(date +%s) - t0)) s)"

case "$mode" in
    --serve)
        port="${MPG_WEB_PORT:-8780}"
        exec node "$root/tests/web/serve.mjs" "$out/site" "$port"
        ;;
    --test)
        tests="$root/tests/web"
        if [ ! -d "$tests/node_modules/playwright-core" ]; then
            step npm-ci env PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$tests" --no-audit --no-fund
        fi
        cd "$tests"
        # One file, and one page, at a time: the game plays on real time and must
        # not share a small machine's cores with another page.
        failed=0
        for f in *.test.mjs; do
            MPG_SITE="$out/site" MPG_DESKTOP_GAME="${MPG_DESKTOP_GAME:-}" node --test "$f" || failed=1
        done
        exit $failed
        ;;
    "") ;;
    *) echo "web: unknown option $mode (use --serve or --test)" >&2; exit 2 ;;
esac
