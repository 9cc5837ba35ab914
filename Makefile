# Quick start on Debian 12: `make run` opens the configurator, `make test` runs every test.

PACKAGES := cmake ninja-build g++ make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev \
            fonts-liberation2 libcli11-dev nlohmann-json3-dev
SCREENSHOT_PACKAGES := xvfb xauth imagemagick xdotool x11-utils
FUZZ_PACKAGES := clang libclang-rt-14-dev
PACKAGE_PACKAGES := dpkg-dev file lintian desktop-file-utils
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix wine wine64 googletest libcli11-dev nlohmann-json3-dev
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

# Installs, with apt, whichever of the given packages are missing.
define install_missing
	@missing=$$(for p in $(1); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi
endef

.PHONY: all deps build run test test-plain test-sanitize bench fuzz screenshots format clean \
        package check-package windows test-windows format-check

all: build

deps:
	$(call install_missing,$(PACKAGES))

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No graphical display here (DISPLAY and WAYLAND_DISPLAY are unset)."; \
	  echo "Run 'make run' from a desktop session, or give it a virtual one:"; \
	  echo "  sudo apt-get install xvfb && xvfb-run -s '-screen 0 1280x800x24' make run"; \
	  exit 1; \
	fi
	./build/bin/stripeprog

test: test-plain test-sanitize

test-plain: build
	ctest --preset default

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

# The .deb, in build/package/. Installed programs live in /usr/lib/cartavox-stripe.
package: build
	$(call install_missing,$(PACKAGE_PACKAGES))
	cd build && cpack

check-package: package
	./packaging/check-package.sh

# stripectl.exe and the core for Windows, cross-compiled; tested under Wine in a private
# prefix inside the build folder (nothing of the user's Wine is touched).
windows:
	$(call install_missing,cmake ninja-build make $(WINDOWS_PACKAGES))
	cmake --preset windows
	cmake --build --preset windows

test-windows: windows
	WINEPREFIX=$(CURDIR)/build-windows/wineprefix WINEDEBUG=-all wineboot --init >/dev/null 2>&1 || true
	ctest --preset windows

bench: build
	./build/bin/stripe_bench

screenshots: build
	$(call install_missing,$(SCREENSHOT_PACKAGES))
	./scripts/screenshot-stripeprog.sh
	./scripts/screenshot-stripetest.sh

fuzz: deps
	$(call install_missing,$(FUZZ_PACKAGES))
	./fuzz/run.sh

SOURCES = find common cli gui configurator tester windows tests bench fuzz -name '*.h' -o -name '*.cpp'

format:
	$(call install_missing,clang-format)
	$(SOURCES) | xargs clang-format -i

# Fails on any file that clang-format would change (CI runs it).
format-check:
	$(call install_missing,clang-format)
	$(SOURCES) | xargs clang-format --dry-run -Werror

clean:
	rm -rf build build-sanitize build-fuzz build-windows
