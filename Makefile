# Quick start on Debian 12: `make run` opens the configurator, `make test` runs every test.

# Every package a target uses is in its list, and the target installs its list: a new
# machine has nothing else. `make check-deps` proves it against what the builds really read.
# The TOOLS beside a list are the commands its target runs, for check-deps to trace.
PACKAGES := cmake ninja-build g++ make pkg-config qt6-base-dev libgtest-dev libgmock-dev \
            libbenchmark-dev fonts-liberation2 libcli11-dev nlohmann-json3-dev libudev-dev \
            nettle-dev libfontconfig-dev libxtst-dev libx11-dev libxkbcommon-dev libxcb1-dev \
            libxkbcommon-x11-dev libxkbregistry-dev libwayland-dev xkb-data libx11-data \
            qt6-base-private-dev gettext locales groff-base libcpp-httplib-dev
BUILD_TOOLS := cmake ctest ninja make msgfmt xgettext msgcmp locale locale-gen groff
FORMAT_PACKAGES := clang-format
FORMAT_TOOLS := clang-format
# Rounds of the start-up benchmarks (bench, bench-windows).
ROUNDS ?= 15
BENCH_PACKAGES := xvfb xauth
BENCH_TOOLS := xvfb-run Xvfb xauth
SCREENSHOT_PACKAGES := xvfb xauth imagemagick xdotool x11-utils
SCREENSHOT_TOOLS := xvfb-run Xvfb xauth import xdotool
# clang's build takes LLVM's archiver and linker wherever they are installed (apt brings them
# with clang's recommendations): listed, so that every machine builds the fuzzers alike.
FUZZ_PACKAGES := clang libclang-rt-14-dev llvm lld
FUZZ_TOOLS := clang clang++
PACKAGE_PACKAGES := dpkg-dev file lintian desktop-file-utils bash-completion appstream fish zsh \
                    systemd
PACKAGE_TOOLS := cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate file bash realpath \
                 appstreamcli fish zsh gzip systemd-analyze
WINDOWS_PACKAGES := cmake ninja-build make g++-mingw-w64-x86-64-posix wine wine64 googletest gettext \
                    libcli11-dev nlohmann-json3-dev xvfb xauth nsis bsdutils locales \
                    osslsigncode openssl wixl msitools faketime
WINDOWS_TOOLS := cmake ctest cpack ninja msgfmt x86_64-w64-mingw32-g++-posix wine wineboot wineserver \
                 winepath xvfb-run Xvfb makensis x86_64-w64-mingw32-objdump \
                 x86_64-w64-mingw32-windmc script \
                 locale locale-gen osslsigncode openssl wixl msibuild msiinfo faketime \
                 touch date
CHECK_DEPS_PACKAGES := dpkg apt ninja-build
CHECK_DEPS_TOOLS := dpkg-query apt-cache ninja awk
# systemd and Ansible for the guest's second life, which boots this machine's own root, and
# Weston, the desktop the reader types into the tester's page on there.
KERNEL_PACKAGES := qemu-system-x86 busybox-static cpio kmod udev systemd ansible-core weston
KERNEL_TOOLS := qemu-system-x86_64 busybox cpio depmod apt-get apt-cache dpkg-deb gzip ldd udevadm \
                wineboot wineserver tar systemctl journalctl systemd-analyze systemd-escape \
                ansible-playbook weston
# The configurator's page: the core in WebAssembly (Emscripten, whose JavaScript parser Debian
# ships apart, found through NODE_PATH), and the browser and Node.js its tests drive it with
# (Playwright from npm, tests/web/package-lock.json).
# npm is Debian's package of its own, unless this machine's Node.js came with it (NodeSource's
# nodejs holds npm, and conflicts with Debian's).
WEB_PACKAGES := emscripten node-acorn nodejs chromium $(if $(shell command -v npm),,npm)
WEB_TOOLS := emcc em++ node npm chromium
# A real X server whose keyboard layout can change (Xvfb's cannot), for test-layouts; weston
# and Xwayland for its Wayland half, and Qt's Wayland platform for the programs natively there.
LAYOUT_PACKAGES := xserver-xorg-core xserver-xorg-video-dummy x11-xkb-utils xinput xkb-data \
                   locales weston xwayland qt6-wayland
LAYOUT_TOOLS := Xorg setxkbmap xkbcomp xinput locale locale-gen weston Xwayland
# The layers' directions: includes read from the sources, symbols from the build's libraries.
LAYERS_PACKAGES := binutils
LAYERS_TOOLS := nm c++filt comm
# Both programs started and closed under memcheck on a virtual display (make memcheck).
MEMCHECK_PACKAGES := valgrind xvfb xauth xdotool
MEMCHECK_TOOLS := valgrind xvfb-run Xvfb xauth xdotool
# Two clones built and their packages compared (check-reproducible).
REPRODUCIBLE_PACKAGES := git diffutils coreutils
REPRODUCIBLE_TOOLS := git cmp sha256sum mktemp
CLEAN_ROOM_PACKAGES := debootstrap git
CLEAN_ROOM_TOOLS := debootstrap git tar unshare chroot mount

# Not root: through sudo, or su where sudo is not installed (a Debian installed with a root
# password has no sudo).
AS_ROOT := $(if $(filter 0,$(shell id -u)),sh -c,$(if $(shell command -v sudo),sudo sh -c,su root -c))

VERSION := $(shell sed -n 's/^project.cartavox-stripe VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# Every file a build makes carries the time of the commit it was made from, not the time of
# the build, so that two builds of one commit are the same bytes.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH

# Installs, with apt, whichever of the given packages are missing.
define install_missing
	@missing=$$(for p in $(1); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	missing=$$(echo $$missing); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(AS_ROOT) "export DEBIAN_FRONTEND=noninteractive; \
	    apt-get update -qq && apt-get install -y -qq $$missing"; \
	fi
endef

# Makes the Brazilian Portuguese locale where the system lacks it (the Windows tests' code
# pages and the layout tier's compose table come from it).
define brazilian_locale
	@locale -a | grep -qix 'pt_BR.utf8' || $(AS_ROOT) "sed -i 's/^# *\(pt_BR.UTF-8 UTF-8\)/\1/' \
	  /etc/locale.gen && locale-gen"
endef

# The page's tests' Node.js modules (Playwright), as tests/web/package-lock.json pins them:
# installed once per lock, so that a tier reading them is never left without them by another
# installing them again.
define npm_modules
	@cd tests/web && { cmp -s package-lock.json node_modules/.installed-lock 2>/dev/null || \
	  { npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.installed-lock; }; }
endef

# Configures and builds the CMake preset given: every build folder is made the same way.
define configure_and_build
	cmake --preset $(1)
	cmake --build --preset $(1)
endef

.PHONY: help all deps build run test test-plain test-sanitize bench fuzz screenshots format clean \
        package check-package windows windows-installer check-signing test-windows bench-windows \
        format-check \
        release check-deps check-layers memcheck test-clean-room test-kernel test-layouts \
        test-kernel-alongside web test-web \
        check-reproducible fuzz-briefly

all: build ## the same as build

help: ## this list
	@awk -F ':.*## ' '/^[a-z-]+:.*## / { printf "  %-20s %s\n", $$1, $$2 }' $(MAKEFILE_LIST)
deps: ## install the packages the build and the tests need
	$(call install_missing,$(PACKAGES))

build: deps ## build the programs and the tests (build/)
	$(call configure_and_build,default)

run: build ## build and open the configurator
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No graphical display here (DISPLAY and WAYLAND_DISPLAY are unset)."; \
	  echo "Run 'make run' from a desktop session, or give it a virtual one:"; \
	  echo "  sudo apt-get install xvfb && xvfb-run -s '-screen 0 1280x800x24' make run"; \
	  exit 1; \
	fi
	./build/bin/stripeprog

test: test-plain test-sanitize ## every test, plain and with the sanitizers
# The command line's tests speak Brazilian Portuguese too: its locale is made where it is missing.
test-plain: build ## the tests of build/
	$(brazilian_locale)
	ctest --preset default

test-sanitize: deps ## the tests built with AddressSanitizer and UBSan (build-sanitize/)
	$(call configure_and_build,sanitize)
	$(brazilian_locale)
	ctest --preset sanitize

# The .deb, in build/package/. Installed programs live in /usr/lib/cartavox-stripe.
package: build web ## the .deb (build/package/), with the configurator's page
	$(call install_missing,$(PACKAGE_PACKAGES))
	cd build && cpack

check-package: package ## the .deb checked: lintian, its files, the completion, AppStream
	./packaging/check-package.sh

# stripectl.exe and the core for Windows, cross-compiled; tested under Wine in a private
# prefix inside the build folder (nothing of the user's Wine is touched).
# The three programs, the window tests, and the installer (build-windows/package/).
windows: ## the Windows programs, installer and MSI (build-windows/)
	$(call install_missing,$(WINDOWS_PACKAGES))
	$(call configure_and_build,windows)
	SIGN_PFX="$(SIGN_PFX)" SIGN_PASSWORD_FILE="$(SIGN_PASSWORD_FILE)" \
	  ./packaging/windows/make-packages.sh build-windows $(VERSION)

windows-installer: windows ## the same as windows
# The programs and the installer signed with a throwaway certificate made for the check, and
# each signature verified (CI runs it).
check-signing: ## sign with a throwaway certificate and verify each signature
	$(call install_missing,$(WINDOWS_PACKAGES))
	./packaging/windows/check-signing.sh

# One wine server kept up for the whole run, started before the prefix's own services so
# that they never hold a test's output open: a server that shuts down between two test
# programs can drop the next one's connection ("recvmsg: Connection reset by peer"). Wine
# needs an X display to create the windows' controls: a virtual one, for the whole run.
WINE_ENV := WINEPREFIX=$(CURDIR)/build-windows/wineprefix WINEDEBUG=-all
# Runs the command given in the private prefix, on that display, with that one server.
# The display has no window manager: Wine is told not to leave its windows to one, or it
# waits two seconds for a manager to withdraw each window the tests show and close.
define in_wine
	mkdir -p build-windows/wineprefix
	xvfb-run -a -s '-screen 0 2560x1600x24' sh -c 'export $(WINE_ENV); \
	  wineserver -k 2>/dev/null || true; wineserver -w; wineserver -p; \
	  wineboot --init >/dev/null 2>&1 || true; \
	  wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1; \
	  status=0; $(1) || status=$$?; wineserver -k || true; exit $$status'
endef

# Twice: in Wine's own locale, and in Brazilian Portuguese as most users' Windows is (ANSI
# code page 1252, OEM 850), which Wine takes from the system's locale once that is generated;
# the two and the installers' check side by side, each in a prefix of its own.
test-windows: windows ## the tests under Wine, at four DPIs and two locales, and the installers
	$(brazilian_locale)
	./scripts/test-windows.sh

# A clone of HEAD, built in another folder and time zone, gives the same .deb, Windows
# programs, installer and MSI as this tree's build, byte for byte (a minute and a half more
# than the packages here; a tree with changes that HEAD lacks is refused).
check-reproducible: package windows ## a second build of HEAD gives the same packages, byte for byte
	$(call install_missing,$(REPRODUCIBLE_PACKAGES))
	./scripts/check-reproducible.sh

# Start-up of the Win32 windows under Wine against a bare Win32 window (15 rounds unless
# ROUNDS is given).
bench-windows: windows ## start-up of the Win32 windows under Wine
	$(call in_wine,wine build-windows/bin/win32_window_bench.exe $(ROUNDS))

# What a user or a packager builds: optimised, no tests. Warnings stay errors here too, so
# a warning that only optimisation brings out is seen in CI.
release: deps ## an optimised build without tests, as a packager makes it
	$(call configure_and_build,release)

# Every include points down or within its layer, and the core's library links no host.
check-layers: build ## no include or symbol points up a layer
	$(call install_missing,$(LAYERS_PACKAGES))
	./scripts/check-layers.sh build

# Both programs started and closed under valgrind's memcheck (about two minutes).
memcheck: build ## both programs started and closed under valgrind
	$(call install_missing,$(MEMCHECK_PACKAGES))
	./scripts/valgrind-start-exit.sh

# Each build folder that exists here, checked against the list of the target that made it.
check-deps: ## every package the builds read is in a list here
	$(call install_missing,$(CHECK_DEPS_PACKAGES))
	./scripts/check-deps.sh \
	  build "$(PACKAGES)" "$(BUILD_TOOLS)" "build build-sanitize build-release" \
	  format "$(FORMAT_PACKAGES)" "$(FORMAT_TOOLS)" "" \
	  package "$(PACKAGES) $(PACKAGE_PACKAGES)" "$(PACKAGE_TOOLS)" "" \
	  windows "$(WINDOWS_PACKAGES)" "$(WINDOWS_TOOLS)" "build-windows" \
	  screenshots "$(PACKAGES) $(WINDOWS_PACKAGES) $(SCREENSHOT_PACKAGES)" "$(SCREENSHOT_TOOLS)" "" \
	  bench "$(PACKAGES) $(BENCH_PACKAGES)" "$(BENCH_TOOLS)" "" \
	  fuzz "$(PACKAGES) $(FUZZ_PACKAGES)" "$(FUZZ_TOOLS)" "build-fuzz" \
	  test-kernel "$(PACKAGES) $(WINDOWS_PACKAGES) $(WEB_PACKAGES) npm $(KERNEL_PACKAGES)" "$(KERNEL_TOOLS)" "" \
	  test-layouts "$(PACKAGES) $(LAYOUT_PACKAGES)" "$(LAYOUT_TOOLS)" "" \
	  web "$(PACKAGES) $(WEB_PACKAGES) npm" "$(WEB_TOOLS)" "build-web" \
	  check-layers "$(PACKAGES) $(LAYERS_PACKAGES)" "$(LAYERS_TOOLS)" "" \
	  memcheck "$(PACKAGES) $(MEMCHECK_PACKAGES)" "$(MEMCHECK_TOOLS)" "" \
	  check-deps "$(CHECK_DEPS_PACKAGES)" "$(CHECK_DEPS_TOOLS)" "" \
	  check-reproducible "$(PACKAGES) $(PACKAGE_PACKAGES) $(WINDOWS_PACKAGES) $(REPRODUCIBLE_PACKAGES)" \
	    "$(REPRODUCIBLE_TOOLS)" "" \
	  test-clean-room "$(CLEAN_ROOM_PACKAGES)" "$(CLEAN_ROOM_TOOLS)" ""

# The reader played by a real USB gadget in Debian 12's own kernel, under QEMU without KVM:
# the kernel package is downloaded into the cache folder, never installed here.
# The Windows build's stripectl.exe runs there too, under this machine's Wine, and the
# configurator's page in this machine's Chromium, driven by Playwright (tests/web).
test-kernel: build windows web ## Debian's kernel in QEMU with a composite USB reader
	$(call install_missing,$(KERNEL_PACKAGES))
	$(npm_modules)
	@apt-cache show linux-image-amd64 >/dev/null 2>&1 || $(AS_ROOT) "apt-get update -qq"
	./tests/kernel/run.sh build

# The configurator and its page in a browser: the core, the controllers and the window's table
# compiled to WebAssembly, the reader programmed over WebHID (build-web/web/); the preview's
# layouts are those the Linux build recorded.
web: export NODE_PATH := /usr/share/nodejs
web: build ## the configurator's page, WebAssembly over WebHID (build-web/web/)
	$(call install_missing,$(WEB_PACKAGES))
	$(call configure_and_build,web)

# The page in Debian's Chromium, headless, driven by Playwright over a WebHID that records
# the reports, served by this build's stripectl web; its size printed.
test-web: build web ## the page in Debian's Chromium (Playwright), served by stripectl web
	$(npm_modules)
	./tests/web/run.sh build build-web

# The kernel tier beside the Windows tests, the release build, the fuzzers and the page, as CI
# runs them: the guest's emulation keeps to a core or two of many for five minutes, and those
# build and run in folders the tier does not read. Every list is installed first, since apt
# takes one at a time; each output follows whole once both sides are done.
test-kernel-alongside: build windows web ## test-kernel beside test-windows, release, fuzz-briefly, test-web
	$(call install_missing,$(KERNEL_PACKAGES) $(FUZZ_PACKAGES) $(WEB_PACKAGES))
	$(npm_modules)
	@apt-cache show linux-image-amd64 >/dev/null 2>&1 || $(AS_ROOT) "apt-get update -qq"
	$(brazilian_locale)
	./scripts/side-by-side.sh "the kernel tier" ./tests/kernel/run.sh build -- \
	  "the Windows tests, the release build, the fuzzers or the page" \
	  sh -c './scripts/test-windows.sh && $(MAKE) --no-print-directory release fuzz-briefly test-web'

# The tester's memo under us, us(intl), br, br(nativo), pt, de and fr on Xorg with the dummy
# driver (started as root, as CI runs it), typed as the reader types; and a plain text field,
# which must show what the preview says an application receives.
# Twice: in the C locale and in Brazilian Portuguese, whose compose table differs.
test-layouts: build ## the tester and the preview on Xorg, and on weston, under real keyboard layouts
	$(call install_missing,$(LAYOUT_PACKAGES))
	$(brazilian_locale)
	LANG=C.UTF-8 LC_ALL=C.UTF-8 ./tests/layouts/run.sh build
	LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 ./tests/layouts/run.sh build
	LANG=C.UTF-8 LC_ALL=C.UTF-8 ./tests/layouts/wayland.sh build

# A bare Debian 12 (debootstrap minbase, cached outside the work tree) given a clean clone of
# this repository's HEAD, where exactly the README's set-up line and `make test` must pass,
# and then each make target in TIERS, in order, each installing its own list (CI gives its
# own).
test-clean-room: ## the quick start on a bare Debian 12 (root), then the make targets in TIERS
	$(call install_missing,$(CLEAN_ROOM_PACKAGES))
	./scripts/clean-room.sh $(TIERS)

# The windows' start-up on a display, as a user meets it: a virtual X display (offscreen,
# Qt's start is mostly the windows' own, and the ratios are larger). ROUNDS as for
# bench-windows.
bench: build ## the benchmarks and the windows' start-up
	$(call install_missing,$(BENCH_PACKAGES))
	./build/bin/stripe_bench
	QT_QPA_PLATFORM=xcb xvfb-run -a ./build/bin/window_bench $(ROUNDS)

screenshots: build windows ## the pictures in docs/
	$(call install_missing,$(SCREENSHOT_PACKAGES))
	./scripts/screenshot-stripeprog.sh
	./scripts/screenshot-stripetest.sh
	./scripts/screenshot-win32.sh
	./scripts/screenshot-installer.sh

fuzz: deps ## the fuzz targets (clang), FUZZ_SECONDS each (60 unless given)
	$(call install_missing,$(FUZZ_PACKAGES))
	./fuzz/run.sh

# The same for a short budget, as CI runs them: long enough to meet what a change broke in
# the settings reader or the descriptor parser.
fuzz-briefly: export FUZZ_SECONDS := 15
fuzz-briefly: fuzz ## the fuzz targets for 15 s each (CI)

SOURCES = find core hosts app ui cli tests bench fuzz -name '*.h' -o -name '*.cpp'

format: ## clang-format the sources
	$(call install_missing,$(FORMAT_PACKAGES))
	$(SOURCES) | xargs clang-format -i

# Fails on any file that clang-format would change (CI runs it).
format-check: ## fail on any file clang-format would change
	$(call install_missing,$(FORMAT_PACKAGES))
	$(SOURCES) | xargs clang-format --dry-run -Werror

clean: ## remove the build folders
	rm -rf build build-sanitize build-fuzz build-windows build-release
