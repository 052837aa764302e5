/* The draw of the receipt numbers' range: moves R_GEN1 by N and returns where it then stands (N = 0 reads
   it without moving it). */
SET TERM ^ ;

CREATE PROCEDURE NEXT_RECEIPT_NUMBER (N INTEGER)
RETURNS (V INTEGER)
AS
BEGIN
  V = GEN_ID(R_GEN1, :N);
  SUSPEND;
END^

SET TERM ; ^
