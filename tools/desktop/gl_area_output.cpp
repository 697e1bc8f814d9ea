/*
 * Lets a renderer draw into GTK's GL area at times of its own choosing, binding the area's context
 * and buffers before a frame.
 */
#include "tools/desktop/gl_area_output.h"

#include <gtk/gtk.h>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_error.h"

namespace orvella {

void GlAreaOutput::MakeCurrent() {
  GtkGLArea* area = GTK_GL_AREA(area_);
  gtk_gl_area_make_current(area);
  if (GError* error = gtk_gl_area_get_error(area)) throw GlError(std::string("the window's GL area: ") + error->message);
  gtk_gl_area_attach_buffers(area);
}

unsigned GlAreaOutput::FramebufferFor(int width, int height) { return bound_.FramebufferFor(width, height); }

// The flush hands over the drawing; GTK shows it on its next redraw.
void GlAreaOutput::FinishFrame() {
  glFlush();
  gtk_widget_queue_draw(GTK_WIDGET(area_));
}

}  // namespace orvella
