#pragma once
// The heap behaviour that paged output asks for before it writes pages. Qt's PDF engine takes two
// 10 MB buffers for every page it writes (the page's content read back and its compressed form)
// and frees them again; with glibc's default thresholds those buffers sit at the top of the heap,
// go back to the system after every page and fault in again for the next one, which costs more
// than compressing the page. Keeping them in the heap (their untouched parts never become
// resident) lets page after page reuse them. Process-wide and done once; a no-op off glibc.

namespace report {

void keepPageBuffersInHeap();

} // namespace report
