namespace velco {}
