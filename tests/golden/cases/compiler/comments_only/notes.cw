// nothing but notes
/* block
 comment */
