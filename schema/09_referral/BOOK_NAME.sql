/* The book names; INACTIVE_RECORD 'T' hides a name from registration (a name without the mark is
   active), FLAGS holds the dispatch rules' bits (1: short-call book). */
CREATE TABLE BOOK_NAME (
  BOOK_NAME VARCHAR(35) NOT NULL,
  BOOK_DESCRIPTION VARCHAR(50),
  INACTIVE_RECORD VARCHAR(1) DEFAULT 'F',
  RESIGN_EXEMPT VARCHAR(1),
  FLAGS INTEGER,
  CONSTRAINT PK_BOOK_NAME PRIMARY KEY (BOOK_NAME)
);
