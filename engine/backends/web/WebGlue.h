#pragma once

// The page-side half of the browser backend (WebGlue.js, linked as a JavaScript library). Strings are
// UTF-8 with an explicit length; sizes are pixels.
extern "C" {
/// Where the canvas of that CSS selector is on the page, in CSS pixels (left, top, width, height).
void tg_canvas_rect(const char* selector, double* left, double* top, double* width, double* height);
/// Makes the phone's back button a key for the game where it would otherwise close it: in an installed
/// app's window, a history entry is kept in place so that going back stays in the page.
void tg_back_button_start(void);
/// How many times the back button was pressed since the last call.
int tg_back_button_presses(void);
/// Starts loading the font file (in the module's file system) as the page's web font at the first call;
/// true once the font can be used (or could not be loaded, logged: the browser's own fonts then draw).
int tg_text_font_ready(const char* fontFile);
/// Line height and ascent of the packaged font at a pixel size.
void tg_text_metrics(int pixelSize, int* height, int* ascent);
/// Width of a run of text: its advance, or its ink where that reaches further right.
int tg_text_width(const char* utf8, int length, int pixelSize);
/// Draws a white line of text into a width x height image in the bound GL_TEXTURE_2D, with its baseline
/// at the font's ascent; false when the text is empty.
int tg_text_upload(const char* utf8, int length, int pixelSize, int width, int height);
/// Makes the page's audio context (suspended until the first touch, click or key resumes it).
void tg_audio_start(void);
/// Makes a Web Audio buffer of 16-bit samples; 0 when the page has no audio.
int tg_audio_create(const short* samples, int frames, int sampleRate, int channels);
/// Plays a buffer once (dropped while the page's audio has not been allowed to start yet).
void tg_audio_play(int clip, double volume);
/// Reports the time one step of the loop took and whether it drew a frame (the loop draws only when
/// something changed); the page keeps the figures for its benchmark.
void tg_frame_done(double milliseconds, int drew);
/// Starts the page's loop: it calls `tg_frame` in an animation frame, then again in the next one or,
/// when `tg_frame` says it may sleep, after that long or at the first input, resize or given-back GL
/// context, whichever comes first. `window.tgWake()` also wakes it; `window.tgLoop.callbacks` counts
/// the frames it ran.
void tg_loop_start(void);
/// True once the page has read the data folder in from the browser's storage (nothing may read or write
/// it before); true at once on a page that keeps no storage.
int tg_storage_ready(void);
/// Writes the data folder back to the browser's storage soon (after the current task; calls made
/// meanwhile are folded into one write-back).
void tg_storage_sync(void);
/// Where a content pack is (0 in the resources, 1 being fetched, 2 not asked for or failed), starting its
/// fetch first when `start` and it is not in; a pack the page does not know is in (0). The page wakes the
/// loop when a fetch ends.
int tg_pack_state(const char* pack, int start);
/// How many packs came in so far.
double tg_pack_arrivals(void);
/// Gives the page around the canvas the colours of the canvas's top and bottom edges (0xRRGGBB): flat
/// above and below it, blending between them beside it as the game's background does.
void tg_page_edges(unsigned top, unsigned bottom);
/// Asks the browser to close the page's window (it only does for a window a script opened or an
/// installed app's).
void tg_close_window(void);
/// Puts a plain message in the page in place of the game (it cannot run in this browser).
void tg_show_failure(const char* message);
/// True when the page's `prefers-reduced-motion` media query matches "reduce".
int tg_prefers_reduced_motion(void);
/// Opens a link in a new tab; false when the browser refused (a blocked pop-up).
int tg_open_url(const char* url);
}
