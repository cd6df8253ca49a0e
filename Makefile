# The two commands a new user needs: `make run` and `make test`.
# Everything else is here for developers.

PRESET ?= debug
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: all deps configure build run test asan bench fuzz lint format install package windows clean snapshot

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "make run: ЗЕНТА ЛОТО is a desktop program and needs a display (DISPLAY is not set)."; \
	  echo "          Start it inside a graphical session, or try: xvfb-run make run"; \
	  exit 1; \
	fi
	@$(BUILD)/src/app/zenta-loto

test: build
	@QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET) -j $(JOBS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: deps
	@scripts/bench

fuzz: deps
	@scripts/fuzz

lint: configure
	@scripts/lint $(BUILD)

format: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

install: 
	@$(MAKE) --no-print-directory build PRESET=release
	@cmake --install build/release $(if $(PREFIX),--prefix $(PREFIX))

package:
	@$(MAKE) --no-print-directory build PRESET=release
	@cd build/release && cpack -G DEB

# The Windows program, cross-built and tested under Wine (scripts/build-windows).
windows: deps
	@JOBS=$(JOBS) scripts/build-windows

snapshot: build
	@QT_QPA_PLATFORM=offscreen $(BUILD)/tools/snapshot/snapshot docs/screenshots

clean:
	rm -rf build
