# The two commands of the README, plus benchmarks. Each one sets up what it needs first.
.PHONY: setup play test bench release debug clean setup-web web web-serve web-test web-bench

setup:
	scripts/setup

release: setup
	cmake --preset release
	cmake --build --preset release

debug: setup
	cmake --preset debug
	cmake --build --preset debug

play: release
	scripts/play

test: debug
	ctest --preset debug

bench: release
	scripts/bench build/release

# The game in a browser (docs/web.md): the page in build/web, served on 127.0.0.1, tested in
# headless Chromium, measured against the native window.
setup-web:
	scripts/setup web

web: setup-web
	deps="$$(scripts/web-deps)" && NALO_WEB_DEPS="$$deps" cmake --preset web
	cmake --build --preset web

web-serve: web
	scripts/web-serve

web-test: web
	scripts/web-test

web-bench: web release
	scripts/web-bench build/release

clean:
	rm -rf build
