function Tester.onPoke ( n )
	log.message ( "Poke " .. n )
end
