/* Forced, after kelvane_pd_names.h, into the core's sources whose posts are failure lines (a
 * device call refused, a bad creation argument): Pure Data shows them as errors against the
 * object whose message failed, so that they are red and "Find last error" finds the box. The
 * same sources post them as plain lines on our Max host. */
#ifndef KELVANE_PD_FAILURES_H
#define KELVANE_PD_FAILURES_H

#undef object_post
#define object_post kelvane_pd_object_error

#endif
